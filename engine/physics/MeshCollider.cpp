/*
 * Holds a shared mesh for collision; a replacement is stored first, then reported through
 * ShapeChanged, even when null.
 */
#include "engine/physics/MeshCollider.h"

namespace Engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const MeshData> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = _mesh;
    return shape;
}

}  // namespace Engine
