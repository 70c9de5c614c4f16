/*
 * Holds a click back while animations run. Each click starts a fresh wait that switches input off,
 * starts the animations, and merges their routines into one completion signal, which switches
 * input on again before the click goes further.
 */
#include "framework/Common/UI/Widgets/PreClickAnimation.h"

#include "rx/operators/Combine.h"
#include "rx/operators/Creation.h"
#include "rx/operators/Sequence.h"
#include "rx/operators/Transform.h"

namespace Common::UI {

namespace {

// Emits one Unit once every routine has ended (at once when there are none).
::Rx::Observable<::Rx::Unit> AllEnded(const std::vector<AnimationData>& animations) {
    ::Rx::Observable<::Rx::Unit> merged = ::Rx::Empty<::Rx::Unit>();
    // An animation that gives no routine adds nothing to the wait.
    for (const auto& animation : animations) {
        if (auto routine = animation.WhilePlaying())
            merged = merged.Merge(FromRoutine(*routine));
    }
    // Nothing passes until the merge completes, then one value.
    return merged.Where([](::Rx::Unit) { return false; }).Concat(::Rx::Return(::Rx::Unit{}));
}

}  // namespace

::Rx::Observable<::Rx::Unit> DelayByPreClickAnimations(::Rx::Observable<::Rx::Unit> raw,
                                                       const PreClickSettings& settings,
                                                       std::shared_ptr<IRaycastBlocker> raycastBlocker,
                                                       std::function<void(bool)> setComponentEnabled,
                                                       std::weak_ptr<const void> alive) {
    if (settings.animations.empty())
        return raw;
    // The settings are captured by value because these callbacks run after the function has
    // returned.
    auto setInput = [settings, raycastBlocker, setComponentEnabled, alive](bool enabled) {
        if (alive.expired())
            return;
        if (settings.disableButtonDuringAnimation && setComponentEnabled)
            setComponentEnabled(enabled);
        if (settings.disableRaycast && raycastBlocker)
            raycastBlocker->SetRaycastEnabled(enabled);
    };
    // A newer click drops the earlier wait along with its setInput(true), so input returns only
    // when the newest wait ends.
    return raw.SelectSwitch([settings, setInput, alive](::Rx::Unit) {
        // Deferring ties the side effects to subscription, and the animations are started before
        // AllEnded asks for their routines.
        return ::Rx::Defer([settings, setInput, alive] {
            setInput(false);
            if (!alive.expired()) {
                for (const auto& animation : settings.animations) {
                    animation.Rewind();
                    animation.Play();
                }
            }
            return AllEnded(settings.animations).Do([setInput](::Rx::Unit) { setInput(true); });
        });
    });
}

}  // namespace Common::UI
