/*
 * Switches daily puzzle game objects on and off from the state stream and writes the time left.
 * Each Init gives SetObservable an observable whose Do step applies one DailyPuzzleData value to
 * the component's own game object. The timing component also runs a one-second interval that
 * rewrites its texts between stream values. These steps hold a raw pointer to the component, so no
 * subscription may outlive it.
 */
#include "framework/Common/LevelDesign/DailyPuzzle/DailyPuzzleBehaviours.h"

#include "engine/core/GameObject.h"
#include "framework/Localization/LocalizationManager.h"
#include "rx/Observable.h"

#include <algorithm>

namespace Common::LevelDesign {

void DailyPuzzlePlayableBehaviour::Init(std::shared_ptr<IDailyPuzzleStream> dailyPuzzleStream) {
    DailyPuzzlePlayableBehaviour* self = this;
    SetObservable(::Rx::AsObservable(dailyPuzzleStream).Do([self](const DailyPuzzleData& data) {
        self->GameObject().SetActive(!data.WaitingForNextTiming());
    }));
}

void DailyPuzzleVisibilityBehaviour::Init(std::shared_ptr<IDailyPuzzleStream> dailyPuzzleStream) {
    DailyPuzzleVisibilityBehaviour* self = this;
    SetObservable(::Rx::AsObservable(dailyPuzzleStream).Do([self](const DailyPuzzleData& data) {
        self->GameObject().SetActive(data.Visible());
    }));
}

void DailyPuzzleTimingBehaviour::Init(std::shared_ptr<IDailyPuzzleStream> dailyPuzzleStream,
                                      Di::Optional<Engine::IWallClock> clock) {
    _clock = clock.Get() ? std::shared_ptr<const Engine::IWallClock>(clock.Get())
                         : std::make_shared<Engine::SystemWallClock>();
    DailyPuzzleTimingBehaviour* self = this;
    SetObservable(::Rx::AsObservable(dailyPuzzleStream).Do([self](const DailyPuzzleData& data) {
        // The old countdown holds a copy of the previous data, so it stops before the new value is
        // applied.
        self->_countdown.Dispose();
        self->GameObject().SetActive(data.WaitingForNextTiming());
        if (!data.WaitingForNextTiming())
            return;
        // Written at once, because the interval's first tick comes a second later.
        self->WriteTimeLeft(data);
        self->_countdown =
            ::Rx::Interval(1.0).Subscribe([self, data](std::int64_t) { self->WriteTimeLeft(data); });
    }));
}

void DailyPuzzleTimingBehaviour::WriteTimeLeft(const DailyPuzzleData& data) const {
    if (_canvas == nullptr || !_canvas->Enabled())
        return;
    if (Engine::UI::Canvas* root = _canvas->RootCanvas(); root != nullptr && !root->Enabled())
        return;
    const std::int64_t left = std::max<std::int64_t>(0, (data.TimeEnd() - _clock->UtcNow()).Ticks());
    // Whole seconds, rounded down: 3725 seconds left give 1, 2 and 5. Hours do not wrap, so 90000
    // seconds give 25, 0 and 0.
    const std::int64_t seconds = left / Engine::TimeSpan::TicksPerSecond;
    const std::string text = Localization::LocalizationManager::Instance().GetTranslationFormat(
        TimerKey, seconds / 3600, (seconds / 60) % 60, seconds % 60);
    for (Engine::UI::Text* target : _texts)
        if (target != nullptr)
            target->SetText(text);
}

}  // namespace Common::LevelDesign
