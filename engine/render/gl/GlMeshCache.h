#pragma once

#include "engine/geometry/MeshData.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

// The GPU copies of the meshes the scene draws, one vertex array per MeshData. Generators rebuild
// their mesh in place, so each use compares a digest of the contents and re-uploads a changed
// mesh; copies of meshes nobody holds any more are freed by Collect.
class GlMeshCache {
public:
    struct GpuMesh {
        std::weak_ptr<MeshData> source;
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        std::uint64_t digest = 0;
        std::int64_t lastUsedFrame = -1;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The up-to-date GPU mesh; its vertex array has attributes 0..2 (position, normal, uv) set.
    const GpuMesh& Get(const std::shared_ptr<MeshData>& mesh, std::int64_t frame);
    // Frees the copies whose mesh is gone or unused for a while.
    void Collect(std::int64_t frame);
    std::size_t Size() const { return _meshes.size(); }
    std::int64_t Uploads() const { return _uploads; }

    static std::uint64_t Digest(const MeshData& mesh);

private:
    void Upload(GpuMesh& gpu, const MeshData& mesh);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const MeshData*, GpuMesh> _meshes;
    std::vector<float> _staging;
    std::vector<const MeshData*> _stale;
    std::int64_t _uploads = 0;
};

}  // namespace Engine
