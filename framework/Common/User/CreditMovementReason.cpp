/*
 * Builds the text of a reason by testing its bits against a name table, whose order is the order
 * of the names in the result.
 */
#include "framework/Common/User/CreditMovementReason.h"

#include <array>
#include <utility>

namespace Common::User {

std::string ToString(CreditMovementReason reason) {
    constexpr std::array<std::pair<CreditMovementReason, const char*>, 7> names{{
        {CreditMovementReason::Purchase, "Purchase"},
        {CreditMovementReason::RewardedVideo, "RewardedVideo"},
        {CreditMovementReason::Unlock, "Unlock"},
        {CreditMovementReason::Progression, "Progression"},
        {CreditMovementReason::Hint, "Hint"},
        {CreditMovementReason::DailyBonus, "DailyBonus"},
        {CreditMovementReason::DailyPuzzle, "DailyPuzzle"},
    }};
    auto bits = static_cast<std::int32_t>(reason);
    std::string text;
    std::int32_t named = 0;
    for (const auto& [value, name] : names) {
        auto bit = static_cast<std::int32_t>(value);
        if ((bits & bit) != 0) {
            text += (text.empty() ? "" : ", ") + std::string(name);
            named |= bit;
        }
    }
    // Any bit without a name turns the whole value into a number: 17 gives "Purchase, Hint", but
    // 129 gives "129" although bit 1 is known, and 0 gives "0".
    if (text.empty() || named != bits)
        return std::to_string(bits);
    return text;
}

}  // namespace Common::User
