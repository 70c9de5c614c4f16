#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine {

// Sign of twice the signed area of (a, b, c), exact for any finite float coordinates: positive
// when counter-clockwise, zero when collinear. A double evaluation settles all but nearly
// collinear points; those are summed exactly (every product of two floats is a double).
int ExactOrient2D(glm::vec2 a, glm::vec2 b, glm::vec2 c);

// Turns over, on the polygon's own float coordinates, the few triangles that snapping to the grid
// folded. A point that snapping moves by up to half a grid step can land on the other side of a
// nearly straight run of its ring, so a sliver that is counter-clockwise on the grid is clockwise
// (or flat) in floats. Each such sliver shares an inner edge with a triangle whose quadrilateral
// has the right diagonal; flipping to it leaves two counter-clockwise triangles, so every flip
// mends at least one triangle and the loop is bounded. Ring edges are the mesh's border and are
// never flipped. Meshes with no folded triangle (every polygon whose floats the grid holds
// exactly) are left as they are.
//
// An instance keeps its scratch buffers between calls; it is not thread-safe.
class FloatOrientationRepair {
public:
    // triangles: point indices, three per triangle, counter-clockwise on the grid. On return
    // every triangle is counter-clockwise on points, or the result is false and triangles hold a
    // consistent mesh with the folded triangle that no flip mends first.
    bool Repair(std::span<const glm::vec2> points, std::vector<std::uint32_t>& triangles);

private:
    bool IsFolded(std::span<const glm::vec2> points, const std::vector<std::uint32_t>& triangles,
                  std::uint32_t t) const;
    bool FlipToMend(std::span<const glm::vec2> points, std::vector<std::uint32_t>& triangles,
                    std::uint32_t t);
    struct Across {
        std::uint32_t triangle = 0;
        std::uint32_t apex = 0;  // its point off the shared edge
    };
    static constexpr int MaxWidenings = 16;
    static constexpr int MaxPocketGrowths = 6;

    bool FindAcross(const std::vector<std::uint32_t>& triangles, std::uint32_t from, std::uint32_t to,
                    Across& across) const;
    void Flip(std::vector<std::uint32_t>& triangles, std::uint32_t t, std::uint32_t u,
              const std::array<std::uint32_t, 4>& quad);
    bool RemeshPocket(std::span<const glm::vec2> points, std::vector<std::uint32_t>& triangles,
                      std::uint32_t start);
    bool TraceBorder(const std::vector<std::uint32_t>& triangles);
    bool IsSimpleLoop(std::span<const glm::vec2> points) const;
    bool EarClip(std::span<const glm::vec2> points);
    void IndexEdges(const std::vector<std::uint32_t>& triangles, std::uint32_t t, bool add);

    std::vector<std::uint32_t> _folded;
    std::unordered_map<std::uint64_t, std::uint32_t> _edgeTriangle;  // directed edge to triangle
    std::vector<std::uint32_t> _pocket;                              // triangles meshed again
    std::unordered_map<std::uint32_t, std::uint32_t> _borderNext;    // the pocket's border, point to next
    std::vector<std::uint32_t> _loop;
    std::vector<std::uint32_t> _remaining;
    std::vector<std::uint32_t> _ears;
};

}  // namespace Engine
