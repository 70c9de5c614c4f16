#pragma once

#include <glm/vec3.hpp>

namespace Engine {

// An axis-aligned box as centre and half-size, the form meshes and colliders exchange.
struct Bounds {
    glm::vec3 center{0.0f};   // world units
    glm::vec3 extents{0.0f};  // half of the size on each axis, world units

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
    }

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }

    bool Contains(const glm::vec3& point) const {
        const glm::vec3 min = Min();
        const glm::vec3 max = Max();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }

    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
