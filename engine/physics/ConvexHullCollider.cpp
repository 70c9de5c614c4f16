/*
 * Keeps a hull's points and describes them by pointer, so a ColliderShape must not outlive its
 * collider.
 */
#include "engine/physics/ConvexHullCollider.h"

namespace Engine {

void ConvexHullCollider::SetPoints(std::vector<glm::vec3> points) {
    _points = std::move(points);
    ShapeChanged();
}

ColliderShape ConvexHullCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::ConvexHull;
    shape.points = &_points;
    return shape;
}

}  // namespace Engine
