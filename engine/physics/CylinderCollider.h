/*
 * Fixes the shape kind to cylinder and leaves radius, height, axis and center to AxialCollider.
 */
#pragma once

#include "engine/physics/AxialCollider.h"

namespace Engine {

// End to end.
class CylinderCollider : public AxialCollider {
public:
    CylinderCollider() : AxialCollider(ColliderShape::Kind::Cylinder) {}
    CylinderCollider(float radius, float height, Axis direction = Axis::Y,
                     const glm::vec3& center = glm::vec3(0.0f))
        : AxialCollider(ColliderShape::Kind::Cylinder, radius, height, direction, center) {}

    // Copies the full derived type, which the caller then owns through a Component pointer.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CylinderCollider>(*this); }
};

}  // namespace Engine
