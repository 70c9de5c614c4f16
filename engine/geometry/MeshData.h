#pragma once

#include "engine/geometry/Bounds.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// A triangle mesh as plain arrays, the form the mesh generators hand to drawing and to mesh
// colliders.
//
// Winding: a triangle (a, b, c) faces along cross(b - a, c - a), i.e. its points run
// counter-clockwise when seen from the side it faces, in a right-handed frame. The vertex normals
// that RecalculateNormals computes follow the same rule, so faces and normals always agree.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;      // one per position once computed, unit length
    std::vector<glm::vec2> uvs;          // empty, or one per position
    std::vector<std::uint32_t> indices;  // three per triangle, into positions
    Bounds bounds;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Each vertex normal is the area-weighted mean of the faces around it; a vertex that no
    // (non-degenerate) triangle uses gets a zero normal.
    void RecalculateNormals();
    // The box around every position; an empty mesh gets zero bounds.
    void RecalculateBounds();
    void Clear();
};

}  // namespace Engine
