#pragma once

#include "engine/physics/AxialCollider.h"

namespace Engine {

// Height is end to end, caps included; a height under twice the radius makes a sphere.
class CapsuleCollider : public AxialCollider {
public:
    CapsuleCollider() : AxialCollider(ColliderShape::Kind::Capsule) {}
    CapsuleCollider(float radius, float height, Axis direction = Axis::Y,
                    const glm::vec3& center = glm::vec3(0.0f))
        : AxialCollider(ColliderShape::Kind::Capsule, radius, height, direction, center) {}

    std::unique_ptr<Component> Clone() const override { return std::make_unique<CapsuleCollider>(*this); }
};

}  // namespace Engine
