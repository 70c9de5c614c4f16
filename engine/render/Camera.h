#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct CameraSettings {
    float fieldOfView = 60.0f;     // degrees, vertical
    float nearClipPlane = 0.3f;    // world units
    float farClipPlane = 1000.0f;  // world units
    LayerMask cullingMask = LayerMask::Everything();
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Part of the screen the camera draws into, as fractions of the screen's width and height.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
};

// A perspective camera: what the renderer needs to draw the scene from this object's transform,
// and the conversions between screen pixels and the world that aiming and the bot use. The camera
// looks along its transform's forward (+Z), with its up (+Y) towards the top of the screen; the
// transform's scale is ignored. Screen pixels start at the bottom-left corner, y upwards.
class Camera : public ComponentT<Camera> {
public:
    explicit Camera(const CameraSettings& settings = {}) : _settings(settings) {}

    const CameraSettings& Settings() const { return _settings; }

    float FieldOfView() const { return _settings.fieldOfView; }
    void SetFieldOfView(float degrees) { _settings.fieldOfView = degrees; }
    float NearClipPlane() const { return _settings.nearClipPlane; }
    void SetNearClipPlane(float distance) { _settings.nearClipPlane = distance; }
    float FarClipPlane() const { return _settings.farClipPlane; }
    void SetFarClipPlane(float distance) { _settings.farClipPlane = distance; }
    LayerMask CullingMask() const { return _settings.cullingMask; }
    void SetCullingMask(LayerMask mask) { _settings.cullingMask = mask; }
    Color BackgroundColor() const { return _settings.backgroundColor; }
    void SetBackgroundColor(const Color& color) { _settings.backgroundColor = color; }
    Rect Viewport() const { return _settings.viewport; }
    void SetViewport(const Rect& viewport) { _settings.viewport = viewport; }

    // The viewport in screen pixels, at the current screen resolution.
    Rect PixelRect() const;
    // Width over height of the pixel rectangle.
    float Aspect() const;

    // The ray from the near plane through a screen point (z of the point is ignored).
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const {
        return ScreenPointToRay(glm::vec2(screenPoint));
    }
    // Screen pixels of a world point; z is its distance in front of the camera along the view axis
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;

private:
    CameraSettings _settings;
};

}  // namespace Engine
