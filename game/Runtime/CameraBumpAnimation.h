#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"

#include <functional>

namespace Engine {
class Camera;
}

// The field-of-view bump played between two platforms: the camera's field of view follows
// `fovCurve` (a factor over seconds) and returns exactly to where it was, then the callback runs.
// The component is enabled only while it plays.
class CameraBumpAnimation : public Engine::ComponentT<CameraBumpAnimation> {
public:
    CameraBumpAnimation(Engine::Camera* camera, Engine::AnimationCurve fovCurve);

    // Starts the bump; `callback` runs once when it has finished. A curve without keys, or one that
    // ends at time 0, never plays and never calls back.
    void Play(std::function<void()> callback);

    bool IsPlaying() const { return Enabled(); }
    // Time of the curve's last key in seconds, -1 without keys.
    float AnimationLength() const { return _animationLength; }

protected:
    void OnEnable() override;
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Camera* _camera;
    Engine::AnimationCurve _fovCurve;
    float _animationLength = -1.0f;  // s
    float _timing = 0.0f;            // s played
    float _fov = 0.0f;               // degrees, at the start
    std::function<void()> _action;
};
