#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Engine {
class Camera;
namespace UI {
class Canvas;
class CanvasScaler;
}  // namespace UI
}  // namespace Engine

namespace Common::UI {

// The screens are laid out for one reference resolution. On a screen relatively taller than the
// reference, the canvas's reference height grows with it (so nothing is cut at the sides) and
// the canvas's world camera widens its field of view by `cameraRatio` of that growth.
//
// The reference resolution and field of view of creation are kept for the component's life; each
// Correct() with a screen size other than the last one handled maps them onto the new one.
class ScreenRatioCorrection {
public:
    // Records the scaler's reference resolution (rounded down) and the camera's field of view.
    void Record(const Engine::UI::CanvasScaler& scaler, const Engine::Camera* camera);
    // Applies the correction for a w × h screen; false when that size was handled last already.
    // Without a camera (or with `cameraRatio` absent) only the scaler changes.
    bool Correct(glm::ivec2 screen, Engine::UI::CanvasScaler& scaler, Engine::Camera* camera,
                 std::optional<float> cameraRatio);

    glm::ivec2 OriginalReferenceResolution() const { return _originalReferenceResolution; }
    float OriginalRatio() const { return _originalRatio; }
    float OriginalFov() const { return _originalFov; }
    glm::ivec2 AppliedScreenRect() const { return _appliedScreenRect; }

private:
    glm::ivec2 _originalReferenceResolution{0};
    float _originalRatio = 1.0f;
    float _originalFov = 60.0f;
    glm::ivec2 _appliedScreenRect{0};
};

// On a canvas: corrects every frame, so a rotation or a split screen is corrected again.
class HighRatioScreenCorrector : public Engine::ComponentT<HighRatioScreenCorrector> {
public:
    static constexpr float CameraRatio = 0.9f;

    const ScreenRatioCorrection& Correction() const { return _correction; }

protected:
    void Awake() override;
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    ScreenRatioCorrection _correction;
};

// Tuning of HighRatioScreenCorrectorBehaviour.
struct HighRatioScreenCorrectorConfig {
    float ratioForCamera = 1.0f;  // share of the screen's extra height given to the field of view
};

// On a canvas: corrects each time it is enabled, with its config; `ignoreCam` leaves the camera.
class HighRatioScreenCorrectorBehaviour : public Engine::ComponentT<HighRatioScreenCorrectorBehaviour> {
public:
    explicit HighRatioScreenCorrectorBehaviour(HighRatioScreenCorrectorConfig configuration = {},
                                               bool ignoreCamera = false)
        : config(configuration), ignoreCam(ignoreCamera) {}

    HighRatioScreenCorrectorConfig config;
    bool ignoreCam = false;

    const ScreenRatioCorrection& Correction() const { return _correction; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    ScreenRatioCorrection _correction;
};

}  // namespace Common::UI
