#pragma once

#include "engine/core/TimeSpan.h"

#include <cstdint>
#include <vector>

namespace DailyBonus {

// Where the daily bonus stands: how long until the next one, the configured steps and the step
// collected last.
struct DailyBonusState {
    Engine::TimeSpan timeleft;          ///< until the next bonus; zero once it is available
    std::vector<std::int32_t> amounts;  ///< credits of each step, in order
    std::int32_t lastWonBonus = -1;     ///< index of the step collected last; -1 before the first

    friend bool operator==(const DailyBonusState&, const DailyBonusState&) = default;
};

}  // namespace DailyBonus
