#pragma once

#include <cstdint>
#include <string>

namespace Common::User {

// Why the credit balance changed. One bit per reason, so that filters can combine them
// (CreditMovementReason::Purchase | CreditMovementReason::RewardedVideo).
enum class CreditMovementReason : std::int32_t {
    Purchase = 1,
    RewardedVideo = 2,
    Unlock = 4,
    Progression = 8,
    Hint = 16,
    DailyBonus = 32,
    DailyPuzzle = 64,
};

constexpr CreditMovementReason operator|(CreditMovementReason a, CreditMovementReason b) {
    return static_cast<CreditMovementReason>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr CreditMovementReason operator&(CreditMovementReason a, CreditMovementReason b) {
    return static_cast<CreditMovementReason>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// True when `reason` is one of the reasons in `set`.
constexpr bool HasReason(CreditMovementReason set, CreditMovementReason reason) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(reason)) != 0;
}

// The member name ("DailyBonus"); a combination lists its members ("Purchase, Hint"); a value
// with no known bit is its number.
std::string ToString(CreditMovementReason reason);

}  // namespace Common::User
