#include "engine/geometry/GridPredicates.h"

#include <gtest/gtest.h>

namespace {

using Engine::GridPoint;
using Engine::InCircle;
using Engine::Orient2D;

constexpr std::int64_t M = GridPoint::MaxCoordinate;

// At the edge of the coordinate range a rounded or overflowing evaluation would lose the sign.
TEST(GridPredicatesTest, StayExactAtTheEdgeOfTheCoordinateRange) {
    const GridPoint a{-M, -M}, b{M, -M}, c{M, M}, d{-M, M};
    EXPECT_GT(Orient2D(a, b, c), 0);
    EXPECT_LT(Orient2D(a, c, b), 0);
    EXPECT_EQ(Orient2D(a, c, GridPoint{0, 0}), 0);
    EXPECT_EQ(Orient2D(a, c, GridPoint{M - 1, M - 1}), 0);
    EXPECT_GT(Orient2D(a, c, GridPoint{M - 2, M - 1}), 0);

    EXPECT_EQ(InCircle(a, b, c, d), 0) << "the square's corners are cocircular";
    EXPECT_GT(InCircle(a, b, c, GridPoint{-M + 1, M - 1}), 0);
    EXPECT_LT(InCircle(a, b, c, GridPoint{-M, M + 1}), 0);
    EXPECT_GT(InCircle(a, b, c, GridPoint{0, 0}), 0);
    // A near-degenerate sliver: (0, 1) is barely inside the huge circle through the other three.
    EXPECT_GT(InCircle(GridPoint{-M, 0}, GridPoint{M, 0}, GridPoint{0, M}, GridPoint{0, -M + 1}), 0);
    EXPECT_EQ(InCircle(GridPoint{-M, 0}, GridPoint{M, 0}, GridPoint{0, M}, GridPoint{0, -M}), 0);
}

TEST(GridPredicatesTest, ProperCrossingExcludesTouchingAndCollinearSegments) {
    struct Case {
        GridPoint a, b, c, d;
        bool crosses;
    };
    const Case cases[] = {
        {{0, 0}, {4, 4}, {0, 4}, {4, 0}, true},
        {{0, 0}, {4, 4}, {2, 2}, {4, 0}, false},  // end on the other segment
        {{0, 0}, {4, 0}, {2, 0}, {6, 0}, false},  // collinear overlap
        {{0, 0}, {4, 4}, {0, 4}, {1, 3}, false},  // stops short
        {{0, 0}, {4, 4}, {4, 4}, {8, 0}, false},  // shared end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::SegmentsCrossProperly(c.a, c.b, c.c, c.d), c.crosses);
        EXPECT_EQ(Engine::SegmentsCrossProperly(c.c, c.d, c.b, c.a), c.crosses);
    }
}

}  // namespace
