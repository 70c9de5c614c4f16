#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "game/Flow/Deferred.h"
#include "game/Flow/Interfaces/IEndGameFlowEndedStream.h"
#include "game/Flow/LevelDebugOptions.h"
#include "game/Flow/Views/IViewRequester.h"

#include <memory>

// The level to set up: one frame after the user is logged, after every won or lost end-of-game
// flow (not after a continue), and on the debug console's level change. Replays the latest level
// to late subscribers. Its tries are those LevelTriesController counted so far.
class LevelInitializedStream : public Common::Rx::RepeatableStream<Common::LevelDesign::LevelStartData>,
                               public Common::LevelDesign::ILevelInitializedStream {
public:
    using Common::Rx::RepeatableStream<Common::LevelDesign::LevelStartData>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Deferred<IEndGameFlowEndedStream>> endGameFlowEndedStream,
              std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream,
              std::shared_ptr<IViewRequester> viewManager, Di::Optional<LevelDebugOptions> debugOptions);
};
