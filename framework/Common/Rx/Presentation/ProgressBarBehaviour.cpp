/*
 * Turns one stored progress into two shares and pushes them to two lists of parts. Start and
 * SetProgression both end in ApplyProgression, so a value set before Start is applied again then.
 */
#include "framework/Common/Rx/Presentation/ProgressBarBehaviour.h"

#include "framework/Common/Rx/Presentation/ProgressBarPartBehavior.h"

#include <cmath>

namespace Common::UI {

void ProgressBarBehaviour::SetProgression(float progression) {
    // NaN and both infinities become 0; finite values are kept unclamped, so Progression() can
    // return 1.5 while the bar shows full.
    _settings.progression = std::isfinite(progression) ? progression : 0.0f;
    ApplyProgression();
}

void ProgressBarBehaviour::ApplyProgression() {
    const float p = _settings.progression;
    float current = 0.0f;
    float opposite = 1.0f;
    if (p >= 1.0f) {
        current = 1.0f;
        opposite = 0.0f;
    } else if (p > 0.0f) {
        // With min 0.1, max 0.9 and p 0.25, current is 0.3 and opposite 0.7.
        current = _settings.minVisualProgression +
                  p * (_settings.maxVisualProgression - _settings.minVisualProgression);
        opposite = 1.0f - current;
    }
    for (ProgressBarPartBehavior* part : _settings.currents)
        if (part != nullptr)
            part->Apply(current);
    for (ProgressBarPartBehavior* part : _settings.opposites)
        if (part != nullptr)
            part->Apply(opposite);
}

void ProgressBarBehaviour::OnCloned(const Engine::CloneMap& map) {
    for (auto& part : _settings.currents)
        part = map.Remap(part);
    for (auto& part : _settings.opposites)
        part = map.Remap(part);
}

}  // namespace Common::UI
