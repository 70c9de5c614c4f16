#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace Engine {

// A triangle mesh, for static and kinematic pieces only (floors, walls, moving obstacles): on a
// dynamic body it is left out with a warning. The mesh is shared, not copied; replacing it rebuilds
// the shape. Triangles collide from both sides, so a mirrored (negatively scaled) mesh still works.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const MeshData> mesh) : _mesh(std::move(mesh)) {}

    const std::shared_ptr<const MeshData>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const MeshData> mesh);

    ColliderShape Shape() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshCollider>(*this); }

private:
    std::shared_ptr<const MeshData> _mesh;
};

}  // namespace Engine
