#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

// The game's own HorizontalFov: the same rule as Common::UI::HorizontalFov, applied when the
// component is created rather than on its first frame.
class HorizontalFov : public Engine::ComponentT<HorizontalFov> {
public:
    explicit HorizontalFov(float target = 60.0f, float ratio = 0.5625f, glm::vec2 limits = {1.0f, 179.0f})
        : targetFov(target), screenRatio(ratio), range(limits) {}

    float targetFov;    // degrees
    float screenRatio;  // width over height the target is meant for
    glm::vec2 range;    // degrees: the lowest and highest field of view

protected:
    void Awake() override;
};
