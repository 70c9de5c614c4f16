/*
 * Each setter stores its value before calling ShapeChanged, and Shape builds a fresh description
 * from the inherited fields on every call. Values are passed on as given, without clamping, and
 * setting an equal value still reports a change.
 */
#include "engine/physics/CylinderCollider.h"

namespace Engine {

void CylinderCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void CylinderCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CylinderCollider::SetDirection(Axis direction) {
    _direction = direction;
    ShapeChanged();
}

ColliderShape CylinderCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Cylinder;
    shape.center = _center;
    shape.radius = _radius;
    shape.height = _height;
    shape.direction = _direction;
    return shape;
}

}  // namespace Engine
