#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "engine/core/WallClock.h"
#include "framework/Common/LevelDesign/DailyPuzzle/IDailyPuzzleStreams.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/User/IUserLoggedStream.h"

#include <memory>

namespace Common::LevelDesign {

// Every second (the first after one second), once a user is logged, the daily puzzle's state from
// the latest user and configuration, passed on when it changed.
class DailyPuzzleStream : public Common::Rx::SharedStream<DailyPuzzleData>, public IDailyPuzzleStream {
public:
    static constexpr const char* LogLabel = "DailyPuzzle";
    using Common::Rx::SharedStream<DailyPuzzleData>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<User::IUserLoggedStream> userLoggedStream,
              std::shared_ptr<IDailyPuzzleConfigStream> dailyPuzzleConfigStream,
              Di::Optional<Engine::IWallClock> clock);
};

}  // namespace Common::LevelDesign
