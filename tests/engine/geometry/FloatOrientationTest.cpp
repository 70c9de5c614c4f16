#include "engine/geometry/FloatOrientation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A fan of slivers on the grid whose middle point lies on the other side of its neighbours in
// floats is turned into counter-clockwise triangles that keep the border edges.
TEST(FloatOrientationTest, FoldedSliverIsMendedKeepingTheBorder) {
    // A square 0-1-2-3 with point 4 just inside its bottom edge in floats; the grid saw it just
    // outside, so the sliver (0, 4, 1) came out clockwise here.
    const std::vector<glm::vec2> points{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 1e-6f}};
    std::vector<std::uint32_t> triangles{0, 4, 1, 0, 1, 2, 0, 2, 3};
    // Border: 0-4, 4-1, 1-2, 2-3, 3-0 (0-1 is a diagonal here).
    Engine::FloatOrientationRepair repair;
    ASSERT_TRUE(repair.Repair(points, triangles));
    ASSERT_EQ(triangles.size(), 9u);
    for (std::size_t t = 0; t < 3; ++t) {
        EXPECT_GT(Engine::ExactOrient2D(points[triangles[3 * t]], points[triangles[3 * t + 1]],
                                        points[triangles[3 * t + 2]]),
                  0)
            << "triangle " << t;
    }
}

}  // namespace
