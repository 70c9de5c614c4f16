/*
 * Holds the measurements of a round collider and packs them, with its kind, into a fresh
 * ColliderShape on request.
 */
#include "engine/physics/AxialCollider.h"

namespace Engine {

void AxialCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    // Comes after the assignment, so that anything reading the shape in response gets the new
    // value.
    ShapeChanged();
}

void AxialCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void AxialCollider::SetDirection(Axis direction) {
    _direction = direction;
    ShapeChanged();
}

ColliderShape AxialCollider::Shape() const {
    ColliderShape shape;
    shape.kind = _kind;
    shape.center = _center;
    shape.radius = _radius;
    shape.height = _height;
    shape.direction = _direction;
    return shape;
}

}  // namespace Engine
