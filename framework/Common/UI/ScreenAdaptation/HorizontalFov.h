#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace Engine {
class Camera;
}

namespace Common::UI {

// The same horizontal extent of the scene on every phone: the vertical field of view of the
// camera on its object grows with the screen's height over its width, within `range`.
class HorizontalFov : public Engine::ComponentT<HorizontalFov> {
public:
    float targetFov = 60.0f;        // degrees, the vertical field of view at `screenRatio`
    float screenRatio = 0.5625f;    // width over height the target is meant for (9 / 16)
    glm::vec2 range{1.0f, 179.0f};  // degrees: the lowest and highest field of view

    // targetFov × screenRatio × height / width, clamped to range (single precision, in this order).
    static float FieldOfViewFor(float targetFov, float screenRatio, glm::vec2 range, int screenWidth,
                                int screenHeight);
    // Sets the camera's field of view for the current screen.
    void Apply();

protected:
    // On the first frame, once the screen has its size.
    void Start() override { Apply(); }
};

}  // namespace Common::UI
