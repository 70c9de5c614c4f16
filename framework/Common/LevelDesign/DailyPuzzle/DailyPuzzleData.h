#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"
#include "framework/Common/LevelDesign/DailyPuzzle/DailyPuzzleConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Common::User {
class User;
}

namespace Common::LevelDesign {

// Where the player stands with the daily puzzle. Two values that differ only in `levelId` are
// equal: the displays react to the wait and the visibility, not to the counter.
class DailyPuzzleData {
public:
    DailyPuzzleData() = default;
    DailyPuzzleData(Engine::DateTime timeEnd, bool waitingForNextTiming, bool visible, std::int32_t levelId)
        : _timeEnd(timeEnd),
          _waitingForNextTiming(waitingForNextTiming),
          _visible(visible),
          _levelId(levelId) {}

    // From the configuration and the user's record; a wait found over is cleared on the user.
    static DailyPuzzleData Build(const DailyPuzzleConfig& config, User::User& user,
                                 const Engine::IWallClock& clock);

    Engine::DateTime TimeEnd() const { return _timeEnd; }
    bool WaitingForNextTiming() const { return _waitingForNextTiming; }
    bool Visible() const { return _visible; }
    std::int32_t LevelId() const { return _levelId; }

    std::size_t Hash() const;
    // "timeEnd: ..., waitingForNextTiming: ..., visible: ..., levelId: ...".
    std::string ToString() const;

    friend bool operator==(const DailyPuzzleData& a, const DailyPuzzleData& b) {
        return a._timeEnd == b._timeEnd && a._waitingForNextTiming == b._waitingForNextTiming &&
               a._visible == b._visible;
    }

private:
    Engine::DateTime _timeEnd;
    bool _waitingForNextTiming = false;
    bool _visible = false;
    std::int32_t _levelId = 0;
};

}  // namespace Common::LevelDesign
