#pragma once

#include "framework/Common/User/CreditMovementReason.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Common::User {

// One change of the credit balance.
struct CreditMovement {
    std::int32_t amount = 0;  // positive for a gain, negative for a spending
    CreditMovementReason reason = CreditMovementReason::Purchase;
    std::string objectId;             // what the movement is about; empty when nothing is named
    std::int32_t newStock = 0;        // the balance after the change
    std::int32_t purchasedHints = 0;  // credits ever bought, at that moment
    // The level context, filled for hint spendings only.
    std::int32_t levelIndex = 0;
    std::int32_t difficultyIndex = 0;
    std::optional<std::string> latticeType;

    // "amount: 5, reason: DailyBonus".
    std::string ToString() const;

    friend bool operator==(const CreditMovement&, const CreditMovement&) = default;
};

}  // namespace Common::User
