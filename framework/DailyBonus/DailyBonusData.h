#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DailyBonus {

// Where the bonus timer stands: the time until the next bonus (never negative), the configured
// steps and the index of the step collected last (-1 before the first).
struct DailyBonusState {
    Engine::TimeSpan timeleft;
    std::vector<std::int32_t> amounts;
    std::int32_t lastWonBonus = -1;

    // "Timeleft: 1.5min, Amounts: 10,20,30, LastWonBonus: 0".
    std::string ToString() const;

    friend bool operator==(const DailyBonusState&, const DailyBonusState&) = default;
};

// The step on offer. The empty value (no list, index 0, not available) offers nothing.
struct DailyBonusAvailableData {
    std::vector<std::int32_t> amounts;
    std::int32_t lastWonBonus = 0;  ///< here: the index of the step offered
    bool available = false;

    // The credits of the step offered; 0 when nothing is, or the index is outside the list.
    std::int32_t Amount() const;
    // "LastWonBonus: 1, Amount: 20", or "Not Available, LastWonBonus: 0".
    std::string ToString() const;

    friend bool operator==(const DailyBonusAvailableData&, const DailyBonusAvailableData&) = default;
};

// One bonus granted: its credits, the user's credits after it and the moment it counts from.
struct DailyBonusObtainedData {
    std::int32_t bonusAmount = 0;
    std::int32_t newUserAmount = 0;
    Engine::DateTime date;

    std::int32_t OldUserAmount() const { return newUserAmount - bonusAmount; }

    friend bool operator==(const DailyBonusObtainedData&, const DailyBonusObtainedData&) = default;
};

}  // namespace DailyBonus
