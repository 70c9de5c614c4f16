#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A round shape along one axis (capsule, cylinder): a centre, a radius, an end-to-end height and
// the axis it runs along. The concrete colliders only say which kind of shape they are.
class AxialCollider : public Collider {
public:
    using Axis = ColliderShape::Axis;

    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    Axis Direction() const { return _direction; }
    void SetDirection(Axis direction);

    ColliderShape Shape() const override;

protected:
    explicit AxialCollider(ColliderShape::Kind kind) : _kind(kind) {}
    AxialCollider(ColliderShape::Kind kind, float radius, float height, Axis direction,
                  const glm::vec3& center)
        : _kind(kind), _center(center), _radius(radius), _height(height), _direction(direction) {}

private:
    ColliderShape::Kind _kind;
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

}  // namespace Engine
