#pragma once

#include <cstdint>

namespace Common::LevelDesign {

// The daily puzzle's rules: a wait after each one, a progression from which it is offered, and
// its reward.
struct DailyPuzzleConfig {
    std::int32_t timingInMinutes = 0;
    std::int32_t minLevel = 0;
    std::int32_t reward = 0;

    friend bool operator==(const DailyPuzzleConfig&, const DailyPuzzleConfig&) = default;
};

}  // namespace Common::LevelDesign
