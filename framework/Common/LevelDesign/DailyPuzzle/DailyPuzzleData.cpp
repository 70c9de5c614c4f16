/*
 * Works out the daily puzzle's state from the rules, the user's record and the clock. Build is
 * more than a query: when it finds the wait over, it also resets the record on the user.
 */
#include "framework/Common/LevelDesign/DailyPuzzle/DailyPuzzleData.h"

#include "framework/Common/User/User.h"

#include <fmt/format.h>

#include <functional>

namespace Common::LevelDesign {

DailyPuzzleData DailyPuzzleData::Build(const DailyPuzzleConfig& config, User::User& user,
                                       const Engine::IWallClock& clock) {
    const bool visible = user.Progression() >= config.minLevel;
    const std::int32_t levelId = user.DailyBonusLevelId();
    const std::int64_t recorded = user.DailyBonusTimingTicks();
    if (recorded <= 0 || !Engine::DateTime::IsValidTicks(recorded))
        return DailyPuzzleData(Engine::DateTime::MinValue(), false, visible, levelId);
    // A record at 12:00 with 30 minutes ends at 12:30: at 12:29 the player still waits, at exactly
    // 12:30 the wait is over.
    const Engine::DateTime timeEnd = Engine::DateTime::FromTicks(recorded).AddMinutes(config.timingInMinutes);
    const bool waiting = timeEnd > clock.UtcNow();
    // levelId was read above, so the result holds the counter as it stood before this reset.
    if (!waiting)
        user.ResetDailyPuzzle();
    return DailyPuzzleData(timeEnd, waiting, visible, levelId);
}

// Leaves out _levelId because operator== ignores it, and equal values must have equal hashes.
std::size_t DailyPuzzleData::Hash() const {
    std::size_t hash = std::hash<std::int64_t>{}(_timeEnd.Ticks());
    hash = (hash * 397) ^ std::hash<bool>{}(_waitingForNextTiming);
    return (hash * 397) ^ std::hash<bool>{}(_visible);
}

std::string DailyPuzzleData::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "timeEnd", _timeEnd.ToIso8601(),
                       "waitingForNextTiming", _waitingForNextTiming ? "True" : "False", "visible",
                       _visible ? "True" : "False", "levelId", _levelId);
}

}  // namespace Common::LevelDesign
