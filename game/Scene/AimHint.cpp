/*
 * Two events flip one flag, level begin on and the launcher's callback off, and each late frame
 * moves the group's alpha toward it, clamped to 0..1.
 */
#include "game/Scene/AimHint.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Common/LevelDesign/ILevelBeginStream.h"
#include "game/Launcher/EventLauncherController.h"

#include <algorithm>

void AimHint::Awake() {
    if (_group != nullptr)
        _group->SetAlpha(0.0f);
    if (_launcher != nullptr)
        _listener = _launcher->AddListener([this](const LaunchData&) { _shown = false; });
}

void AimHint::Init(std::shared_ptr<Common::LevelDesign::ILevelBeginStream> levelBegin) {
    _subscription =
        levelBegin->Subscribe([this](const Common::LevelDesign::LevelStartData&) { _shown = true; });
}

void AimHint::LateUpdate() {
    if (_group == nullptr)
        return;
    // Unscaled time keeps the fade running when game time is slowed: a 0.03 s frame moves alpha by
    // 0.1.
    const float step = Engine::Time::UnscaledDeltaTime() / FadeSeconds;
    const float alpha = _group->Alpha();
    _group->SetAlpha(_shown ? std::min(1.0f, alpha + step) : std::max(0.0f, alpha - step));
}

void AimHint::OnDestroy() {
    _subscription.Dispose();
    // The index stays -1 if Awake never registered, so there is nothing to remove.
    if (_launcher != nullptr && _listener >= 0)
        _launcher->RemoveListener(_listener);
}
