/*
 * Drives the end screen's countdown as a text and as an image fill. Both are projections of one
 * countdown function: a completed or failed level starts it, the end of the flow silences it, and
 * frames spent under an ad take no time off it. Each subscription counts for itself by subtracting
 * frame times, so the display runs beside the flow and does not decide when the choice ends.
 */
#include "game/Flow/Screens/EndOfGameTimingBehaviours.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

Rx::Observable<EndOfGameCountdownValue> EndOfGameCountdown(
    const std::shared_ptr<Common::LevelDesign::ILevelCompleteStream>& complete,
    const std::shared_ptr<Common::LevelDesign::ILevelFailedStream>& failed,
    const std::shared_ptr<IEndGameFlowEndedStream>& ended, float duration,
    const std::shared_ptr<IAdOnScreenStream>& adOnScreen) {
    auto starts =
        Rx::AsObservable(complete).AsUnit().Merge(Rx::AsObservable(failed).AsUnit()).Select([](Rx::Unit) {
            return true;
        });
    auto stops = Rx::AsObservable(ended).Select([](EndGameFlowEndedResult) { return false; });
    // Switching drops the previous countdown, so a new start begins again from the full duration
    // and a stop ends the ticking at once. The stop emits nothing, which leaves the last value
    // standing.
    return starts.Merge(stops).SelectSwitch(
        [duration, adOnScreen](bool running) -> Rx::Observable<EndOfGameCountdownValue> {
            if (!running)
                return Rx::Never<EndOfGameCountdownValue>();
            // Deferred so that each subscription gets its own remaining time and ad flag instead
            // of sharing them.
            return Rx::Defer([duration, adOnScreen] {
                auto left = std::make_shared<float>(duration);
                auto covered = std::make_shared<bool>(false);
                // Follows the ad's state only: it adds no value of its own.
                auto follow = adOnScreen ? Rx::AsObservable(adOnScreen)
                                               .Do([covered](bool onScreen) { *covered = onScreen; })
                                               .Where([](bool) { return false; })
                                               .Select([](bool) { return EndOfGameCountdownValue{}; })
                                         : Rx::Never<EndOfGameCountdownValue>();
                // The ad's state is merged in only to keep its subscription alive alongside the
                // ticks; the ticks read the flag it sets. The full duration is emitted first,
                // marked as a restart, before a frame has passed.
                return follow.Merge(
                    Rx::EveryUpdate()
                        .Where([covered](std::int64_t) { return !*covered; })
                        .Select([left](std::int64_t) {
                            // Subtracts and emits in one step. With 3 s and a frame of 0.5 s the
                            // values are 2.5, 2.0 and so on; nothing here stops at 0, the count
                            // runs until a stop or a new start.
                            return EndOfGameCountdownValue{*left -= Engine::Time::DeltaTime(), false};
                        })
                        .StartWith(EndOfGameCountdownValue{duration, true}));
            });
        });
}

void EndOfGameTimingTextBehaviour::Init(
    std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelComplete,
    std::shared_ptr<Common::LevelDesign::ILevelFailedStream> levelFailed,
    std::shared_ptr<IEndGameFlowEndedStream> endGameFlowEnded, Di::Id<"EndOfGameTiming", int> endOfGameTiming,
    Di::Optional<IAdOnScreenStream> adOnScreen) {
    SetObservable(EndOfGameCountdown(levelComplete, levelFailed, endGameFlowEnded,
                                     static_cast<float>(*endOfGameTiming), adOnScreen.Get())
                      .Select([](const EndOfGameCountdownValue& value) {
                          // Rounds up so that a started second still shows in full: 2.1 left reads
                          // 3, exactly 2.0 reads 2.
                          return static_cast<int>(std::ceil(value.left));
                      }));
}

// With 1 s left of 4 the fill is 0.25, or 0.75 when inverse. A duration of 0 counts as no time
// left instead of dividing by it, and the clamp holds the fill at its end once the time left is
// below 0.
float EndOfGameTimingImageFillBehaviour::Fill(float left, float duration, bool inverse) {
    const float share = duration > 0.0f ? left / duration : 0.0f;
    return std::clamp(inverse ? 1.0f - share : share, 0.0f, 1.0f);
}

void EndOfGameTimingImageFillBehaviour::Init(
    std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelComplete,
    std::shared_ptr<Common::LevelDesign::ILevelFailedStream> levelFailed,
    std::shared_ptr<IEndGameFlowEndedStream> endGameFlowEnded, Di::Id<"EndOfGameTiming", int> endOfGameTiming,
    Di::Optional<IAdOnScreenStream> adOnScreen) {
    const float duration = static_cast<float>(*endOfGameTiming);
    // The projection reads inverse from this object at each value, so a change to it shows on the
    // next frame.
    SetObservable(EndOfGameCountdown(levelComplete, levelFailed, endGameFlowEnded, duration, adOnScreen.Get())
                      .Select([this, duration](const EndOfGameCountdownValue& value) {
                          return value.restart ? (inverse ? 1.0f : 0.0f)
                                               : Fill(value.left, duration, inverse);
                      })
                      .Do([this](float fill) {
                          // With no image set the fill is still published to subscribers; only the
                          // drawing is skipped.
                          if (component != nullptr)
                              component->SetFillAmount(fill);
                      }));
}
