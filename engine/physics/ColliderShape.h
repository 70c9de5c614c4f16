#pragma once

#include "engine/geometry/MeshData.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Engine {

// What a collider looks like in its object's local space, before the object's scale. Colliders
// describe themselves with it; the world builds the physics shape from it and the world scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder, ConvexHull, Mesh };
    enum class Axis { X = 0, Y = 1, Z = 2 };

    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};    // local units; Box, Sphere, Capsule, Cylinder
    glm::vec3 size{1.0f};      // local units, full edge lengths; Box
    float radius = 0.5f;       // local units; Sphere, Capsule, Cylinder
    float height = 2.0f;       // local units, end to end (caps included); Capsule, Cylinder
    Axis direction = Axis::Y;  // long axis; Capsule, Cylinder
    const std::vector<glm::vec3>* points = nullptr;  // local points; ConvexHull (owned by the collider)
    std::shared_ptr<const MeshData> mesh;            // Mesh
};

}  // namespace Engine
