/*
 * Derives vertex normals and bounds from positions and indices, and empties a mesh. Neither result
 * follows later edits, so both recalculations have to run again after positions or indices change.
 */
#include "engine/geometry/MeshData.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {

void MeshData::RecalculateNormals() {
    // Accumulated in double: a large flat mesh sums many equal faces and should stay exact.
    std::vector<glm::dvec3> sums(positions.size(), glm::dvec3(0.0));
    // Drops a trailing partial triangle: 8 indices give a count of 6.
    const std::size_t count = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < count; i += 3) {
        const std::uint32_t ia = indices[i];
        const std::uint32_t ib = indices[i + 1];
        const std::uint32_t ic = indices[i + 2];
        // An index past the positions would write outside sums, so the whole triangle is skipped.
        if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size()) {
            continue;
        }
        const glm::dvec3 a(positions[ia]);
        // Left unnormalised: its length is twice the triangle's area, which gives larger faces
        // more weight.
        const glm::dvec3 face = glm::cross(glm::dvec3(positions[ib]) - a, glm::dvec3(positions[ic]) - a);
        sums[ia] += face;
        sums[ib] += face;
        sums[ic] += face;
    }
    normals.resize(positions.size());
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const double length = glm::length(sums[i]);
        // Opposite faces can cancel to zero, and dividing by that would give NaN.
        normals[i] = length > 0.0 ? glm::vec3(sums[i] / length) : glm::vec3(0.0f);
    }
}

void MeshData::RecalculateBounds() {
    if (positions.empty()) {
        bounds = Bounds{};
        return;
    }
    glm::vec3 min = positions.front();
    glm::vec3 max = positions.front();
    for (const glm::vec3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bounds = Bounds::FromMinMax(min, max);
}

void MeshData::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
    bounds = Bounds{};
}

}  // namespace Engine
