/*
 * Derives a camera's vertical field of view from the screen's proportions and sets it on the
 * camera beside the component, if there is one.
 */
#include "framework/Common/UI/ScreenAdaptation/HorizontalFov.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace Common::UI {

float HorizontalFov::FieldOfViewFor(float target, float ratio, glm::vec2 limits, int screenWidth,
                                    int screenHeight) {
    const float width = static_cast<float>(std::max(screenWidth, 1));
    // With a target of 60 at 0.5625, a 1080 × 2400 screen gives 33.75 × 2.222 = 75. The width is
    // at least 1 here, so the division is always defined.
    const float fov = target * ratio * (static_cast<float>(screenHeight) / width);
    if (fov < limits.x)
        return limits.x;
    if (fov > limits.y)
        return limits.y;
    return fov;
}

void HorizontalFov::Apply() {
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->SetFieldOfView(
            FieldOfViewFor(targetFov, screenRatio, range, Engine::Screen::Width(), Engine::Screen::Height()));
}

}  // namespace Common::UI
