/*
 * Runs the bump as a small state machine on the component's enabled flag: Play enables it,
 * OnEnable records the starting view, and Update scales that view until the curve ends.
 */
#include "game/Runtime/CameraBumpAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <utility>

CameraBumpAnimation::CameraBumpAnimation(Engine::Camera* camera, Engine::AnimationCurve fovCurve)
    : _camera(camera), _fovCurve(std::move(fovCurve)) {
    _animationLength = _fovCurve.Empty() ? -1.0f : _fovCurve.Keys().back().time;
    SetEnabled(false);
}

// Calling this during a bump replaces the waiting callback, and the earlier one is dropped without
// running.
void CameraBumpAnimation::Play(std::function<void()> callback) {
    _action = std::move(callback);
    if (_animationLength > 0.0f)
        SetEnabled(true);
}

void CameraBumpAnimation::OnEnable() {
    _timing = 0.0f;
    _fov = _camera != nullptr ? _camera->FieldOfView() : 0.0f;
}

void CameraBumpAnimation::Update() {
    // The last frame writes the recorded angle itself rather than a curve value, so no rounding or
    // overshoot is left behind. The component is disabled before the callback, which lets a Play
    // made inside it enable the component again.
    if (_timing >= _animationLength) {
        if (_camera != nullptr)
            _camera->SetFieldOfView(_fov);
        SetEnabled(false);
        // Moved out first: the callback may start the next bump.
        if (auto action = std::move(_action)) {
            _action = nullptr;
            action();
        }
        return;
    }
    if (_camera != nullptr)
        _camera->SetFieldOfView(_fov * _fovCurve.Evaluate(_timing));
    _timing += Engine::Time::DeltaTime();
}

void CameraBumpAnimation::OnCloned(const Engine::CloneMap& map) {
    _camera = map.Remap(_camera);
}
