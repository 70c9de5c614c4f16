/*
 * Hands malformed polygons to the triangulator and checks that each one is refused for the
 * expected reason. A table pairs each polygon with a piece of its error text, and one
 * parameterized test runs every row through the same checks: failure flag, reason, empty mesh and
 * logged warning. The point limit has a separate test because it needs its own settings. The
 * shared square and the point helper are defined above the table, whose initializer calls and
 * copies them at start-up.
 */
#include "engine/geometry/PolygonTriangulator.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::Polygon;

// Maps (x, z) pairs onto the plane y = 0, so {10, 5} becomes (10, 0, 5). Cases that need a height,
// such as NotPlanar or the infinite y, spell out their 3D points instead.
std::vector<glm::vec3> Floor(std::initializer_list<glm::vec2> xz) {
    std::vector<glm::vec3> points;
    for (const glm::vec2& p : xz) {
        points.emplace_back(p.x, 0.0f, p.y);
    }
    return points;
}

const std::vector<glm::vec3> Square = Floor({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

struct InvalidCase {
    const char* name;
    // Table rows fill this in the order outline, holes, texture coordinates; an empty last list
    // means none are given.
    Polygon polygon;
    std::string error;  // expected part of the error text
};

class InvalidPolygonTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidPolygonTest, IsRefusedWithALoggedReason) {
    const InvalidCase& c = GetParam();
    // Must exist before the call below, or the warning would be logged with nothing capturing it.
    Testing::LogCapture log;
    const Engine::TriangulationResult result = Engine::TriangulatePolygon(c.polygon);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << "error: " << result.error;
    // A refusal must not leave a partial mesh behind for a caller to draw.
    EXPECT_TRUE(result.mesh.positions.empty() && result.mesh.indices.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Polygon triangulation failed: " + result.error));
}

// Indices in the messages count from 0. A bow tie can have zero signed area yet must be reported
// as a crossing: for (0,0), (4,4), (4,0), (0,4) the shoelace terms are 0, -16, 16 and 0, while
// edges 0 and 2 meet at (2,2). The plain BowTie row sums to -6, so it covers a crossing with area
// left over.
const InvalidCase Cases[] = {
    {"EmptyOutline", {{}, {}, {}}, "outline has fewer than 3 points (0)"},
    {"TwoPoints", {Floor({{0, 0}, {1, 0}}), {}, {}}, "outline has fewer than 3 points (2)"},
    {"HoleOfTwoPoints", {Square, {Floor({{1, 1}, {2, 2}})}, {}}, "hole 0 has fewer than 3 points (2)"},
    {"NaNCoordinate", {Floor({{0, 0}, {1, 0}, {NaN, 1}}), {}, {}}, "outline point 2 is not a finite number"},
    {"InfiniteHoleCoordinate",
     {Square, {{{1, 0, 1}, {2, 0, 1}, {1, Inf, 2}}}, {}},
     "hole 0 point 2 is not a finite"},
    {"RepeatedPoint", {Floor({{0, 0}, {4, 0}, {4, 0}, {0, 4}}), {}, {}}, "are the same point"},
    {"ClosingPointRepeated", {Floor({{0, 0}, {4, 0}, {0, 4}, {0, 0}}), {}, {}}, "are the same point"},
    {"HoleSharesAnOutlinePoint", {Square, {Floor({{0, 0}, {3, 1}, {1, 3}})}, {}}, "are the same point"},
    {"ThreeCollinear", {Floor({{0, 0}, {1, 1}, {3, 3}}), {}, {}}, "zero area"},
    {"ManyCollinear", {{{0, 0, 0}, {1, 2, 3}, {2, 4, 6}, {5, 10, 15}}, {}, {}}, "zero area"},
    {"FlatHole", {Square, {Floor({{1, 1}, {2, 2}, {3, 3}})}, {}}, "hole 0 has zero area"},
    {"NotPlanar", {{{0, 0, 0}, {10, 0, 0}, {10, 1, 10}, {0, 0, 10}}, {}, {}}, "off the polygon's plane"},
    {"HoleNotInPlane", {Square, {{{2, 0, 2}, {4, 0, 2}, {3, 2, 4}}}, {}}, "hole 0 point 2 lies"},
    {"BowTie", {Floor({{0, 0}, {6, 4}, {6, 0}, {0, 3}}), {}, {}}, "intersects itself"},
    {"BowTieOfNoArea",
     {Floor({{0, 0}, {4, 4}, {4, 0}, {0, 4}}), {}, {}},
     "outline intersects itself (its edges 0 and 2 cross)"},
    {"BowTieHoleOfNoArea",
     {Square, {Floor({{2, 2}, {6, 6}, {6, 2}, {2, 6}})}, {}},
     "hole 0 intersects itself (its edges 0 and 2 cross)"},
    {"TiltedBowTieOfNoArea",
     {{{0, 0, 0}, {4, 4, 4}, {4, 0, 4}, {0, 4, 0}}, {}, {}},
     "outline intersects itself"},
    {"Pentagram", {Floor({{0, 10}, {6, -8}, {-9.5f, 3}, {9.5f, 3}, {-6, -8}}), {}, {}}, "intersects itself"},
    {"FoldsBack", {Floor({{0, 0}, {4, 0}, {2, 0}, {2, 3}}), {}, {}}, "outline folds back on itself"},
    {"PointOnOwnEdge",
     {Floor({{0, 0}, {6, 0}, {6, 6}, {4, 6}, {3, 0}, {2, 6}, {0, 6}}), {}, {}},
     "outline touches itself (outline point 4 lies on its edge 0)"},
    {"HoleOutside", {Square, {Floor({{20, 20}, {22, 20}, {21, 22}})}, {}}, "hole 0 lies outside the outline"},
    {"OutlineInsideHole", {Floor({{4, 4}, {6, 4}, {5, 6}}), {Square}, {}}, "hole 0 lies outside the outline"},
    {"HoleCrossesOutline", {Square, {Floor({{8, 4}, {12, 4}, {10, 6}})}, {}}, "hole 0 crosses the outline"},
    {"HoleTouchesOutline", {Square, {Floor({{4, 4}, {10, 5}, {4, 6}})}, {}}, "hole 0 touches the outline"},
    {"HolesCross",
     {Square, {Floor({{1, 1}, {5, 1}, {3, 5}}), Floor({{1, 4}, {5, 4}, {3, 2}})}, {}},
     "hole 1 crosses hole 0"},
    {"HolesTouch",
     {Square, {Floor({{1, 1}, {5, 1}, {3, 5}}), Floor({{3, 1}, {4, 0.5f}, {2, 0.5f}})}, {}},
     "hole 1 touches hole 0 (hole 1 point 0 lies on an edge of the other)"},
    {"HoleInsideHole",
     {Square, {Floor({{1, 1}, {9, 1}, {9, 9}, {1, 9}}), Floor({{4, 4}, {6, 4}, {5, 6}})}, {}},
     "hole 1 lies inside hole 0"},
    {"WrongUvCount", {Square, {}, {{0, 0}, {1, 0}}}, "2 texture coordinates for 4 points"},
};

// The row's name becomes part of the test's name, so GoogleTest needs it unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, InvalidPolygonTest, ::testing::ValuesIn(Cases),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST(InvalidPolygonLimitTest, MorePointsThanTheLimitAreRefused) {
    Engine::TriangulationSettings settings;
    // Above the outline's 4 points and the hole's 3 taken alone, so only their sum of 7 exceeds
    // it.
    settings.maxPoints = 5;
    Testing::LogCapture log;
    const auto result = Engine::TriangulatePolygon({Square, {Floor({{1, 1}, {2, 1}, {1, 2}})}, {}}, settings);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "the polygon has 7 points, more than the limit of 5");
    // The reason is logged once per refused call, not repeated on the way out.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

}  // namespace
