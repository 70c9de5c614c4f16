#pragma once

#include "di/Access.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Common/User/CreditMovement.h"
#include "game/Flow/ICreditsGainOnLevelStream.h"
#include "game/Flow/Interfaces/IEndGameFlowEndedStream.h"
#include "rx/Observable.h"

#include <memory>

// Credits collected in the current level: 0 at every level start and after every end-of-game
// flow, plus every credit movement of reason Progression.
class CreditsGainOnLevelStream : public Common::Rx::RepeatableStream<int>, public ICreditsGainOnLevelStream {
public:
    using Common::Rx::RepeatableStream<int>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream,
              std::shared_ptr<IEndGameFlowEndedStream> endGameFlowEndedStream);
};
