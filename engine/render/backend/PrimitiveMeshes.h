#pragma once

#include "engine/geometry/MeshData.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Engine {

// The built-in shapes object templates draw with. Sizes follow the usual engine conventions:
//   Box       1 × 1 × 1, centred
//   Sphere    diameter 1, centred
//   Cylinder  diameter 1, height 2 along y, centred
//   Capsule   diameter 1, height 2 along y (caps included), centred
//   Plane     10 × 10 in x and z, facing +y
//   Quad      1 × 1 in x and y, facing −z (towards a camera that looks along +z)
//   Arrow     flat in x and z, from the origin to z = 1, 0.5 wide at the head, facing +y
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad, Arrow };

const char* ToString(PrimitiveType type);
// "box", "Box", "cube" → Box, and so on; nullopt for anything else.
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);

class PrimitiveMeshes {
public:
    // A fresh mesh of the shape (normals, uvs and bounds filled in).
    static MeshData Create(PrimitiveType type);
    // A box of `size`, centred, whose twelve edges are cut by 45° chamfers `bevel` wide (and its
    // corners by small triangles), so a piece catches the light along its edges. The chamfer is in
    // world units whatever the size (at most 0.45 of the shortest side); the surface is closed,
    // every face with its own flat normal. A bevel of zero or less gives the plain box.
    static MeshData BevelledBox(glm::vec3 size, float bevel);
    // The one shared instance of the shape, made on first use: every object drawing the same
    // primitive shares its mesh, so they batch into one draw call. Main thread only.
    static const std::shared_ptr<MeshData>& Shared(PrimitiveType type);
};

}  // namespace Engine
