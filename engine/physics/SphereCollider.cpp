/*
 * Stores a sphere's local centre and radius and announces edits through ShapeChanged; setting an
 * equal radius announces nothing, whereas SetCenter announces every call.
 */
#include "engine/physics/SphereCollider.h"

namespace Engine {

void SphereCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (radius == _radius)
        return;
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = _center;
    shape.radius = _radius;
    return shape;
}

}  // namespace Engine
