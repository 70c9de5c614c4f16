#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <cstdint>

// Authored settings of the aiming ray's reflections; the game does not use them yet.
class ProjectileReflectionEmitter : public Engine::ComponentT<ProjectileReflectionEmitter> {
public:
    std::int32_t maxReflectionCount = 5;
    float maxStepDistance = 200.0f;                        // world units
    Engine::Color rayColor{1.0f, 1.0f, 0.0f, 1.0f};        // yellow
    Engine::Color toSameRayColor{1.0f, 0.0f, 0.0f, 1.0f};  // red
};
