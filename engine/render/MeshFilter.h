#pragma once

#include "engine/core/Component.h"
#include "engine/geometry/MeshData.h"

#include <memory>
#include <utility>

namespace Engine {

// Holds the mesh that the object's MeshRenderer draws. The mesh is shared: generators keep their
// own pointer and rebuild it in place, and clones of a template draw the template's mesh.
class MeshFilter : public ComponentT<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<MeshData> mesh) : _sharedMesh(std::move(mesh)) {}

    const std::shared_ptr<MeshData>& SharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(std::shared_ptr<MeshData> mesh) { _sharedMesh = std::move(mesh); }

private:
    std::shared_ptr<MeshData> _sharedMesh;
};

}  // namespace Engine
