#pragma once

#include "engine/core/Component.h"
#include "engine/geometry/MeshData.h"
#include "game/Walls/WallMeshData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Builds a wall piece's mesh from runs of WallMeshData at run time: curved or straight bands,
// each made of inner, top and outer faces per segment plus optional end faces (no bottom). The
// piece's mesh holder draws the mesh and, when asked, its mesh collider collides with it.
//
// Faces follow the engine's winding: the inner faces look towards the vertical axis, the top
// faces up, the outer faces away from the axis, and the end faces away from the run.
class WallMeshGeneration : public Engine::ComponentT<WallMeshGeneration> {
public:
    using WallMeshData = ::WallMeshData;

    WallMeshGeneration() { ReserveScratch(); }
    WallMeshGeneration(std::vector<WallMeshData> datas, bool useCollider);
    // A clone carries the authored runs; it makes its own mesh when it wakes.
    WallMeshGeneration(const WallMeshGeneration& other);

    // Replaces the runs, switches the collider on exactly when useCollider, and rebuilds the mesh.
    void Init(std::span<const WallMeshData> datas, bool useCollider);

    const std::vector<WallMeshData>& MeshDatas() const { return _datas; }
    bool UseCollider() const { return _useCollider; }
    // The generated mesh, shared with the mesh holder and the mesh collider (null before waking).
    const std::shared_ptr<Engine::MeshData>& Mesh() const { return _mesh; }

protected:
    void Awake() override;

private:
    void EnsureMesh();
    void ApplyCollider();
    void Rebuild();
    void AddRun(const WallMeshData& data);
    void AddQuad(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, const glm::vec3& p4);
    void ReserveScratch();

    std::vector<WallMeshData> _datas;
    bool _useCollider = true;
    std::shared_ptr<Engine::MeshData> _mesh;
    std::vector<glm::vec3> _vertices;
    std::vector<std::uint32_t> _triangles;
    std::vector<glm::vec2> _uvs;
};
