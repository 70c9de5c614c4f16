/*
 * Both setters store the value unchecked and call ShapeChanged even when nothing differs; Shape
 * copies the current fields into a fresh description.
 */
#include "engine/physics/BoxCollider.h"

namespace Engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = _center;
    shape.size = _size;
    return shape;
}

}  // namespace Engine
