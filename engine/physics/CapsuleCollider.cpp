/*
 * Every setter stores its value as given and reports it through ShapeChanged; Shape packs the
 * fields into a Capsule description.
 */
#include "engine/physics/CapsuleCollider.h"

namespace Engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    _direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = _center;
    shape.radius = _radius;
    // End to end: height 2 with radius 0.5 leaves a straight part of 1.
    shape.height = _height;
    shape.direction = _direction;
    return shape;
}

}  // namespace Engine
