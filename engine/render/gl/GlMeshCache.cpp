/*
 * Keeps GPU copies of meshes, keyed by the address of their MeshData. Get creates or refreshes a
 * copy when it is asked for, comparing a digest of the contents at most once per frame number, and
 * Upload writes the interleaved buffers. Collect drops copies that are no longer needed and must
 * be given the same frame counter as Get. Get, Collect and the destructor make OpenGL calls, so
 * the context that owns the buffers has to be current.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <cstring>

namespace Engine {
namespace {

constexpr std::uint64_t FnvOffset = 1469598103934665603ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

// Folds the raw bytes of an array into a running hash. T must have no padding, or equal values
// could hash differently. The element count goes in first, so that the borders between arrays
// affect the result too.
template <typename T>
std::uint64_t Mix(std::uint64_t hash, const std::vector<T>& values) {
    hash = (hash ^ values.size()) * FnvPrime;
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    const std::size_t size = values.size() * sizeof(T);
    // Eight bytes at a time: a floor of a few thousand vertices digests in microseconds.
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // memcpy reads the word without breaking alignment or aliasing rules. For a single 12-byte
        // vec3 this loop takes 8 bytes and the next one the remaining 4.
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * FnvPrime;
    }
    for (; i < size; ++i)
        hash = (hash ^ bytes[i]) * FnvPrime;
    return hash;
}

// A mesh whose object went away several frames ago is not likely to come back soon.
constexpr std::int64_t UnusedFramesBeforeRelease = 120;

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& entry : _meshes)
        Release(entry.second);
}

// Covers the four arrays the upload depends on. A change to other parts of MeshData, such as the
// bounds, does not cause a new upload.
std::uint64_t GlMeshCache::Digest(const MeshData& mesh) {
    std::uint64_t hash = FnvOffset;
    hash = Mix(hash, mesh.positions);
    hash = Mix(hash, mesh.normals);
    hash = Mix(hash, mesh.uvs);
    hash = Mix(hash, mesh.indices);
    return hash;
}

// The mesh must not be null, as its contents are read. The returned reference survives later
// insertions into the map, but ends when Collect erases the entry.
const GlMeshCache::GpuMesh& GlMeshCache::Get(const std::shared_ptr<MeshData>& mesh, std::int64_t frame) {
    auto [it, inserted] = _meshes.try_emplace(mesh.get());
    GpuMesh& gpu = it->second;
    // The same address may now hold a different mesh than the one uploaded.
    if (!inserted && gpu.source.lock() != mesh) {
        // The reset sets vertexArray back to 0, which forces an upload below even if the digests
        // happened to match.
        Release(gpu);
        gpu = GpuMesh{};
    }
    // Later calls in the same frame skip the digest, so a mesh that is changed after its first use
    // in a frame shows the change only from the next frame that draws it.
    if (gpu.vertexArray == 0 || gpu.lastUsedFrame != frame) {
        const std::uint64_t digest = Digest(*mesh);
        if (gpu.vertexArray == 0 || digest != gpu.digest) {
            gpu.source = mesh;
            gpu.digest = digest;
            Upload(gpu, *mesh);
        }
        gpu.lastUsedFrame = frame;
    }
    return gpu;
}

// Fills the buffers with 8 floats per vertex and replaces any earlier contents. The GL names are
// made only once, so a changed mesh keeps its vertex array.
void GlMeshCache::Upload(GpuMesh& gpu, const MeshData& mesh) {
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const std::size_t count = mesh.positions.size();
    const bool hasNormals = mesh.normals.size() == count;
    const bool hasUvs = mesh.uvs.size() == count;
    MeshData withNormals;
    const MeshData* source = &mesh;
    // Normals are computed on a copy, since the mesh is shared and may not be altered here.
    // Missing texture coordinates simply become zero.
    if (!hasNormals && count > 0) {
        withNormals = mesh;
        withNormals.RecalculateNormals();
        source = &withNormals;
    }
    _staging.resize(count * 8);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &_staging[i * 8];
        const glm::vec3& p = source->positions[i];
        const glm::vec3& n = source->normals[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = n.x, v[4] = n.y, v[5] = n.z;
        v[6] = hasUvs ? mesh.uvs[i].x : 0.0f;
        v[7] = hasUvs ? mesh.uvs[i].y : 0.0f;
    }
    // Indices past the vertices would read outside the buffer: such a mesh draws nothing.
    bool indicesValid = mesh.indices.size() % 3 == 0;
    for (std::uint32_t index : mesh.indices)
        indicesValid = indicesValid && index < count;

    // The vertex array is bound first because it records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_staging.size() * sizeof(float)), _staging.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indicesValid ? mesh.indices.size() * sizeof(std::uint32_t) : 0),
                 indicesValid ? mesh.indices.data() : nullptr, GL_STATIC_DRAW);
    // One vertex takes 32 bytes, with the position at byte 0, the normal at 12 and the texture
    // coordinates at 24. This must match the order written to _staging.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = indicesValid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    ++_uploads;
}

// Zeroing the names makes a second call harmless. The digest and index count stay as they are, so
// callers reset or erase the entry afterwards.
void GlMeshCache::Release(GpuMesh& gpu) {
    if (gpu.vertexArray != 0) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    gpu.vertexArray = gpu.vertexBuffer = gpu.indexBuffer = 0;
}

// Keys are gathered first and erased afterwards, because erasing inside the range loop would
// invalidate its iterator. A copy last used in frame 10 is still kept in frame 130 and freed in
// frame 131.
void GlMeshCache::Collect(std::int64_t frame) {
    _stale.clear();
    for (auto& [key, gpu] : _meshes) {
        if (gpu.source.expired() || frame - gpu.lastUsedFrame > UnusedFramesBeforeRelease)
            _stale.push_back(key);
    }
    for (const MeshData* key : _stale) {
        auto it = _meshes.find(key);
        Release(it->second);
        _meshes.erase(it);
    }
}

}  // namespace Engine
