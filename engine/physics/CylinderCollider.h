#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class CylinderCollider : public Collider {
public:
    using Axis = ColliderShape::Axis;

    CylinderCollider() = default;
    CylinderCollider(float radius, float height, Axis direction = Axis::Y,
                     const glm::vec3& center = glm::vec3(0.0f))
        : _center(center), _radius(radius), _height(height), _direction(direction) {}

    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // End to end.
    float Height() const { return _height; }
    void SetHeight(float height);
    Axis Direction() const { return _direction; }
    void SetDirection(Axis direction);

    ColliderShape Shape() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CylinderCollider>(*this); }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

}  // namespace Engine
