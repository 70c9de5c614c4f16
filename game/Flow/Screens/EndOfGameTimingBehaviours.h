#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "di/Optional.h"
#include "engine/ui/Image.h"
#include "framework/Common/Rx/Presentation/IntTextComponentObservableBehaviourImpl.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "game/Flow/ILevelCompleteStream.h"
#include "game/Flow/ILevelFailedStream.h"
#include "game/Flow/Interfaces/IAdOnScreenStream.h"
#include "game/Flow/Interfaces/IEndGameFlowEndedStream.h"
#include "rx/Observable.h"

#include <memory>

// The time left of the end-of-game choice, in seconds: T at every level end (`restart`), then
// less each frame by the frame's game time, until the flow ends; it waits while an ad covers the
// screen (`adOnScreen`, none: never). Not clamped: it goes on below 0 while the outro plays.
struct EndOfGameCountdownValue {
    float left = 0.0f;
    bool restart = false;
};
Rx::Observable<EndOfGameCountdownValue> EndOfGameCountdown(
    const std::shared_ptr<Common::LevelDesign::ILevelCompleteStream>& complete,
    const std::shared_ptr<Common::LevelDesign::ILevelFailedStream>& failed,
    const std::shared_ptr<IEndGameFlowEndedStream>& ended, float duration,
    const std::shared_ptr<IAdOnScreenStream>& adOnScreen = nullptr);

// The choice's seconds left, rounded up.
class EndOfGameTimingTextBehaviour : public Common::Rx::IntTextComponentObservableBehaviourImpl {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelComplete,
              std::shared_ptr<Common::LevelDesign::ILevelFailedStream> levelFailed,
              std::shared_ptr<IEndGameFlowEndedStream> endGameFlowEnded,
              Di::Id<"EndOfGameTiming", int> endOfGameTiming, Di::Optional<IAdOnScreenStream> adOnScreen);
};

// The choice's time left as the fill of the image on its object: the share left, or the share
// gone with `inverse`, from 0 (1 with `inverse`) at each level end.
class EndOfGameTimingImageFillBehaviour
    : public Common::Rx::ComponentObservableBehaviour<float, Engine::UI::Image> {
public:
    explicit EndOfGameTimingImageFillBehaviour(bool inverted = false) : inverse(inverted) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    // The fill for `left` of `duration` seconds.
    static float Fill(float left, float duration, bool inverse);

    bool inverse = false;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelComplete,
              std::shared_ptr<Common::LevelDesign::ILevelFailedStream> levelFailed,
              std::shared_ptr<IEndGameFlowEndedStream> endGameFlowEnded,
              Di::Id<"EndOfGameTiming", int> endOfGameTiming, Di::Optional<IAdOnScreenStream> adOnScreen);
};
