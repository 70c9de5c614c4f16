/*
 * Adapts a canvas, and optionally its world camera, to screens taller than the layout's reference.
 * Both components record the original values in Awake and later pass the current screen size to a
 * ScreenRatioCorrection of their own. Every correction starts from those recorded values, so
 * repeated ones do not add up.
 */
#include "framework/Common/UI/ScreenAdaptation/HighRatioScreenCorrector.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace Common::UI {
namespace {

glm::ivec2 CurrentScreen() {
    return {Engine::Screen::Width(), Engine::Screen::Height()};
}

Engine::Camera* WorldCamera(const Engine::GameObject& object) {
    const auto* canvas = object.GetComponent<Engine::UI::Canvas>();
    return canvas != nullptr ? canvas->WorldCamera() : nullptr;
}

}  // namespace

// Must run before Correct, which scales from these values. Without a camera the recorded field of
// view stays at its default of 60.
void ScreenRatioCorrection::Record(const Engine::UI::CanvasScaler& scaler, const Engine::Camera* camera) {
    const glm::vec2 reference = scaler.ReferenceResolution();
    _originalReferenceResolution = {static_cast<int>(std::floor(reference.x)),
                                    static_cast<int>(std::floor(reference.y))};
    _originalRatio = _originalReferenceResolution.y > 0
                         ? static_cast<float>(_originalReferenceResolution.x) /
                               static_cast<float>(_originalReferenceResolution.y)
                         : 1.0f;
    if (camera != nullptr)
        _originalFov = camera->FieldOfView();
}

bool ScreenRatioCorrection::Correct(glm::ivec2 screen, Engine::UI::CanvasScaler& scaler,
                                    Engine::Camera* camera, std::optional<float> cameraRatio) {
    // The applied size starts as 0 × 0, so a screen still reporting that size is left alone.
    if (screen == _appliedScreenRect)
        return false;
    _appliedScreenRect = screen;
    const auto w = static_cast<float>(screen.x);
    const auto h = static_cast<float>(screen.y);
    const auto rx = static_cast<float>(_originalReferenceResolution.x);
    const auto ry = static_cast<float>(_originalReferenceResolution.y);
    // The height is tested first, so w / h never divides by zero. Restoring the originals also
    // undoes the growth left by an earlier, taller screen.
    if (h <= 0.0f || rx <= 0.0f || ry <= 0.0f || w / h >= _originalRatio) {
        scaler.SetReferenceResolution({rx, ry});
        if (camera != nullptr)
            camera->SetFieldOfView(_originalFov);
        return true;
    }
    // For a 1080 × 1920 reference on a 1080 × 2400 screen, l is 2400 / 1920 = 1.25 and the
    // reference height becomes 2400. With a camera ratio of 0.9, k is 1.125 and a field of view of
    // 60 becomes 67.5.
    const float l = h / (ry * w / rx);
    scaler.SetReferenceResolution({rx, std::floor(l * ry)});
    if (camera != nullptr && cameraRatio) {
        const float k = l * *cameraRatio;
        // A small growth can give k below 1 (1.05 × 0.9 = 0.945); the original is kept then, so
        // the view does not narrow.
        camera->SetFieldOfView(k > 1.0f ? _originalFov * k : _originalFov);
    }
    return true;
}

void HighRatioScreenCorrector::Awake() {
    if (const auto* scaler = GetComponent<Engine::UI::CanvasScaler>())
        _correction.Record(*scaler, WorldCamera(GameObject()));
}

void HighRatioScreenCorrector::Update() {
    if (auto* scaler = GetComponent<Engine::UI::CanvasScaler>())
        _correction.Correct(CurrentScreen(), *scaler, WorldCamera(GameObject()), CameraRatio);
}

// The camera is recorded even when ignoreCam is set; the flag only matters in OnEnable.
void HighRatioScreenCorrectorBehaviour::Awake() {
    if (const auto* scaler = GetComponent<Engine::UI::CanvasScaler>())
        _correction.Record(*scaler, WorldCamera(GameObject()));
}

// Enabling again at an unchanged screen size does nothing, since Correct remembers the last size.
void HighRatioScreenCorrectorBehaviour::OnEnable() {
    auto* scaler = GetComponent<Engine::UI::CanvasScaler>();
    if (scaler == nullptr)
        return;
    Engine::Camera* camera = ignoreCam ? nullptr : WorldCamera(GameObject());
    _correction.Correct(CurrentScreen(), *scaler, camera, config.ratioForCamera);
}

}  // namespace Common::UI
