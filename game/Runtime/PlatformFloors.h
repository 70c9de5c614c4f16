#pragma once

#include "engine/geometry/MeshData.h"
#include "engine/geometry/PolygonTriangulator.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <vector>

// The meshes of a platform's floor and of the ground around it: the floor is the platform's
// outline triangulated, the ground a 200 × 400 rectangle with the outline cut out. The meshes of
// the platforms met lately are kept, so that a platform spawned again reuses them (and colliders
// holding them need no rebuild).
class PlatformFloors {
public:
    // The rectangle of the ground, in this order.
    static constexpr glm::vec3 OuterGround[] = {
        {-100.0f, 0.0f, -200.0f}, {-100.0f, 0.0f, 200.0f}, {100.0f, 0.0f, 200.0f}, {100.0f, 0.0f, -200.0f}};
    static constexpr std::size_t CacheSize = 16;  // outlines kept

    struct Meshes {
        std::vector<glm::vec3> levelPath;
        std::shared_ptr<Engine::MeshData> floor;
        std::shared_ptr<Engine::MeshData> outer;
    };

    PlatformFloors();

    // A refused outline (logged by the triangulator) gives empty meshes.
    const Meshes& For(const std::vector<glm::vec3>& levelPath);

private:
    Engine::PolygonTriangulator _triangulator;
    Engine::Polygon _polygon;
    std::vector<Meshes> _cache;  // oldest first
};
