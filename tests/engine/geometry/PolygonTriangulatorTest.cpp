#include "engine/geometry/PolygonTriangulator.h"

#include "engine/geometry/TriangulationChecks.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace {

using Engine::MeshData;
using Engine::Polygon;
using Engine::TriangulatePolygon;
using Engine::TriangulationResult;
using Engine::TriangulationSettings;
using Testing::TriangulationChecks;

const glm::dvec3 Up(0.0, 1.0, 0.0);

// Points (x, z) on the floor plane y = 0.
std::vector<glm::vec3> Floor(std::initializer_list<glm::vec2> xz) {
    std::vector<glm::vec3> points;
    for (const glm::vec2& p : xz) {
        points.emplace_back(p.x, 0.0f, p.y);
    }
    return points;
}

// Takes the ring by value, so the caller's copy keeps its order and both windings can be compared.
std::vector<glm::vec3> Reversed(std::vector<glm::vec3> ring) {
    std::reverse(ring.begin(), ring.end());
    return ring;
}

// Failures in here do not stop the calling test, and after a refusal the mesh checks are skipped.
// A caller that goes on to index into the mesh must therefore assert on the result first.
TriangulationResult Expect(const Polygon& polygon, glm::dvec3 normal) {
    TriangulationResult result = TriangulatePolygon(polygon);
    EXPECT_TRUE(result.ok) << result.error;
    if (result.ok) {
        TriangulationChecks(polygon, normal).ExpectAll(result.mesh);
    }
    return result;
}

TEST(PolygonTriangulatorTest, ThreePointsGiveThatOneTriangleFacingUp) {
    // The same triangle in both windings; each has to face up.
    for (const auto& outline : {Floor({{0, 0}, {4, 0}, {0, 3}}), Floor({{0, 0}, {0, 3}, {4, 0}})}) {
        const TriangulationResult result = Expect({outline, {}, {}}, Up);
        ASSERT_TRUE(result.ok);
        // Sorted because the triangle may start at any corner and its direction depends on the
        // winding; only the set of points is fixed.
        std::vector<std::uint32_t> sorted = result.mesh.indices;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::uint32_t>{0, 1, 2}));
        EXPECT_EQ(result.mesh.normals, std::vector<glm::vec3>(3, glm::vec3(0, 1, 0)));
        EXPECT_EQ(result.mesh.bounds.Min(), glm::vec3(0, 0, 0));
        EXPECT_EQ(result.mesh.bounds.Max(), glm::vec3(4, 0, 3));
        EXPECT_TRUE(result.mesh.uvs.empty());
    }
}

TEST(PolygonTriangulatorTest, SquareWithSquareHoleGivesEightTrianglesOverEightPoints) {
    const Polygon polygon{
        Floor({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {Floor({{3, 3}, {7, 3}, {7, 7}, {3, 7}})}, {}};
    const TriangulationResult result = Expect(polygon, Up);
    EXPECT_EQ(result.mesh.VertexCount(), 8u);
    // A polygon with n points in all and h holes splits into n + 2h - 2 triangles, here 8 + 2 - 2
    // = 8.
    EXPECT_EQ(result.mesh.TriangleCount(), 8u);
}

// The ground around a platform: the fixed rectangle with the platform's outline cut out.
TEST(PolygonTriangulatorTest, OuterGroundAroundLShapedAndNotchedFloors) {
    const std::vector<glm::vec3> rectangle = {{-100, 0, -200}, {-100, 0, 200}, {100, 0, 200}, {100, 0, -200}};
    const std::vector<std::vector<glm::vec3>> floors = {
        Floor({{-5, -5}, {5, -5}, {5, 0}, {0, 0}, {0, 8}, {-5, 8}}),
        Floor({{-6, -4}, {-2, -4}, {-2, -1}, {2, -1}, {2, -4}, {6, -4}, {6, 4}, {-6, 4}}),
    };
    for (const auto& floor : floors) {
        // The hole is tried in both windings, so a hole need not run opposite to its outline.
        for (const auto& hole : {floor, Reversed(floor)}) {
            const TriangulationResult result = Expect({rectangle, {hole}, {}}, Up);
            // The rectangle adds 4 points and the single hole cancels the -2 of the triangle
            // count, so the six-point L gives 10 triangles and the eight-point floor 12.
            EXPECT_EQ(result.mesh.TriangleCount(), hole.size() + 4);
            // The floor itself meshes on its own, facing the same way.
            Expect({hole, {}, {}}, Up);
        }
    }
}

// Snapping scales a floor up towards the bounding square, so ring edges are forced across edges
// that end at its corners, whose fans are open; these once failed to find such an edge.
TEST(PolygonTriangulatorTest, RingEdgesCrossingEdgesToTheBoundingCornersAreForced) {
    const Polygon polygons[] = {
        {Floor({{-19.75f, 51.75f},
                {-19.75f, 44.5f},
                {-22, 44.5f},
                {-22, 58.25f},
                {-21, 58.25f},
                {-21, 51.75f}}),
         {},
         {}},
        {Floor({{-65536, 0}, {65536, 0}, {0, 1}}), {}, {}},
    };
    for (const Polygon& polygon : polygons) {
        Expect(polygon, Up);
        Expect({Reversed(polygon.outline), {}, {}}, Up);
    }
}

TEST(PolygonTriangulatorTest, FloorsFaceUpWhicheverWayTheyWind) {
    const auto outline = Floor({{0, 0}, {6, 0}, {6, 2}, {3, 2}, {3, 5}, {0, 5}});
    Expect({outline, {}, {}}, Up);
    Expect({Reversed(outline), {}, {}}, Up);

    // With the rule off, the winding decides: this outline runs clockwise seen from above.
    TriangulationSettings byWinding;
    byWinding.faceUpMaxTilt = -1.0f;
    const Polygon polygon{outline, {}, {}};
    const TriangulationResult down = TriangulatePolygon(polygon, byWinding);
    ASSERT_TRUE(down.ok) << down.error;
    // Only facing and normals are checked, as the calls above already put this outline through the
    // full set of checks.
    TriangulationChecks(polygon, -Up).ExpectFacingAndNormals(down.mesh);
}

// Points of a unit-square-based outline with a hole, moved into the plane through `origin`
// spanned by `u` and `v`; the polygon winds counter-clockwise around u x v.
Polygon InPlane(glm::vec3 origin, glm::vec3 u, glm::vec3 v) {
    auto map = [&](std::initializer_list<glm::vec2> uv) {
        std::vector<glm::vec3> ring;
        for (const glm::vec2& p : uv) {
            ring.push_back(origin + p.x * u + p.y * v);
        }
        return ring;
    };
    // An L-shaped outline with a triangular hole, both counter-clockwise in (u, v). Reversing just
    // the outline later leaves the two rings with opposite windings.
    return {map({{0, 0}, {8, 0}, {8, 3}, {5, 3}, {5, 6}, {0, 6}}), {map({{1, 1}, {3, 1}, {2, 4}})}, {}};
}

TEST(PolygonTriangulatorTest, TiltedPolygonsKeepTheirPointsAndFaceByTiltAndWinding) {
    struct Case {
        const char* name;
        float tiltDegrees;    // turn of the plane about the x axis, away from horizontal
        bool faceUpExpected;  // otherwise it faces along its winding normal
    };
    // The cases put the default limit for facing up somewhere between 30 and 60 degrees; moving it
    // outside that range breaks one of the middle rows.
    const Case cases[] = {{"horizontal", 0.0f, true},
                          {"gentle slope", 30.0f, true},
                          {"steep slope", 60.0f, false},
                          {"wall", 90.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(c.tiltDegrees), glm::vec3(1, 0, 0));
        const glm::vec3 u = glm::vec3(turn * glm::vec4(0, 0, 1, 0));  // u x v is +Y before the turn
        const glm::vec3 v = glm::vec3(turn * glm::vec4(1, 0, 0, 0));
        // The turned +Y axis, (0, cos, sin) of the tilt: about (0, 0.87, 0.5) at 30 degrees and
        // (0, 0.5, 0.87) at 60.
        const glm::dvec3 winding = glm::normalize(glm::cross(glm::dvec3(u), glm::dvec3(v)));
        for (const bool flipWinding : {false, true}) {
            // The origin lies well away from zero, so a plane wrongly taken to pass through the
            // world origin would be noticed.
            Polygon polygon = InPlane({123.5f, -40.25f, 7.0f}, u, v);
            if (flipWinding) {
                polygon.outline = Reversed(polygon.outline);
            }
            // With the outline reversed, the 30 degree slope still expects (0, 0.87, 0.5), while
            // the 60 degree one flips to (0, -0.5, -0.87).
            const glm::dvec3 expected =
                c.faceUpExpected ? (winding.y < 0 ? -winding : winding) : (flipWinding ? -winding : winding);
            Expect(polygon, expected);
        }
    }
}

TEST(PolygonTriangulatorTest, EdgesNoRingEdgeForcesAreDelaunay) {
    // A flat rhombus: only the short diagonal between (5, -1) and (5, 1) is Delaunay.
    const Polygon rhombus{Floor({{0, 0}, {5, -1}, {10, 0}, {5, 1}}), {}, {}};
    const TriangulationResult result = Expect(rhombus, Up);
    // Has to be fatal, since the loop reads six indices.
    ASSERT_EQ(result.mesh.TriangleCount(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        const auto* tri = &result.mesh.indices[3 * t];
        // Points 1 and 3 are the ends of the short diagonal, so both triangles must use both of
        // them.
        EXPECT_TRUE(std::count(tri, tri + 3, 1u) == 1 && std::count(tri, tri + 3, 3u) == 1);
    }
}

TEST(PolygonTriangulatorTest, StraightRunsOfPointsAndCocircularGridsMeshCleanly) {
    // Collinear neighbours along every side, and a grid of cocircular squares inside.
    const Polygon polygon{
        Floor(
            {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}}),
        {Floor({{1, 1}, {2, 1}, {2, 2}, {1, 2}})},
        {}};
    Expect(polygon, Up);
}

TEST(PolygonTriangulatorTest, HolesTouchingNothingButPassingCloseAreKept) {
    // The hole's corner sits 1e-3 from the outline's notch: close, yet a valid polygon.
    const Polygon polygon{
        Floor({{0, 0}, {10, 0}, {10, 10}, {5.001f, 10}, {5.001f, 6}, {4.999f, 6}, {4.999f, 10}, {0, 10}}),
        {Floor({{4, 2}, {6, 2}, {5, 5.999f}})},
        {}};
    Expect(polygon, Up);
}

TEST(PolygonTriangulatorTest, TextureCoordinatesAreCopiedWhenGiven) {
    Polygon polygon{Floor({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), {}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const TriangulationResult result = Expect(polygon, Up);
    // Compared as whole arrays, so the pairs must keep the order of the input points.
    EXPECT_EQ(result.mesh.uvs, polygon.uvs);
}

TEST(PolygonTriangulatorTest, ReusedTriangulatorGivesTheSameMeshAsAFreshOne) {
    Engine::PolygonTriangulator reused;
    // The first polygon has more points than the second and a hole, so leftovers from it would
    // have room to disturb the second result.
    const Polygon first{Floor({{0, 0}, {9, 0}, {9, 9}, {0, 9}}), {Floor({{2, 2}, {4, 2}, {3, 4}})}, {}};
    const Polygon second{Floor({{0, 0}, {5, -1}, {10, 0}, {5, 1}}), {}, {}};
    ASSERT_TRUE(reused.Triangulate(first).ok);
    const TriangulationResult again = reused.Triangulate(second);
    const TriangulationResult fresh = TriangulatePolygon(second);
    ASSERT_TRUE(again.ok && fresh.ok);
    // Compares the exact index order, so a reused triangulator must also list its triangles in the
    // same sequence, not merely cover the same area.
    EXPECT_EQ(again.mesh.indices, fresh.mesh.indices);
}

TEST(PolygonTriangulatorTest, SuccessLogsNothing) {
    // Starts listening before the call; a successful run must leave no line of any level.
    Testing::LogCapture log;
    ASSERT_TRUE(TriangulatePolygon({Floor({{0, 0}, {1, 0}, {0, 1}}), {}, {}}).ok);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace

// Thin polygons a little off any plane, found by the fuzzer: seen along a coordinate axis one of
// their triangles looks folded though it faces right in the polygon's own plane, and mending it
// there folded it for real. Their meshes must not fold over themselves.
TEST(PolygonTriangulatorTest, BentSliversAreNotFoldedByTheFloatRepair) {
    const std::vector<std::vector<glm::vec3>> outlines = {
        {{285.109375f, 171.062927f, 227.9375f},
         {285.109375f, 170.662506f, 227.550003f},
         {284.921875f, -181.734375f, -242.3125f},
         {285.109375f, 171.065628f, 228.087509f}},
        {{20.0f, 0.0156862754f, 0.0f},
         {-135.640625f, -249.384384f, -332.512512f},
         {286.0f, 0.0187500007f, 0.0250000004f},
         {-126.5f, 0.0f, 0.0f},
         {0.0f, 0.0f, 0.0f}},
    };
    for (std::size_t o = 0; o < outlines.size(); ++o) {
        SCOPED_TRACE(o);
        Polygon polygon;
        polygon.outline = outlines[o];
        const TriangulationResult result = TriangulatePolygon(polygon);
        ASSERT_TRUE(result.ok) << result.error;
        glm::dvec3 area(0.0);
        const glm::dvec3 origin(polygon.outline.front());
        for (std::size_t i = 0; i < polygon.outline.size(); ++i) {
            area += glm::cross(glm::dvec3(polygon.outline[i]) - origin,
                               glm::dvec3(polygon.outline[(i + 1) % polygon.outline.size()]) - origin);
        }
        const glm::dvec3 normal = glm::normalize(area);
        double unsignedSum = 0.0;
        double signedSum = 0.0;
        for (std::size_t t = 0; t < result.mesh.TriangleCount(); ++t) {
            const glm::dvec3 a(result.mesh.positions[result.mesh.indices[3 * t]]);
            const glm::dvec3 b(result.mesh.positions[result.mesh.indices[3 * t + 1]]);
            const glm::dvec3 c(result.mesh.positions[result.mesh.indices[3 * t + 2]]);
            const double facing = 0.5 * glm::dot(glm::cross(b - a, c - a), normal);
            unsignedSum += std::abs(facing);
            signedSum += facing;
        }
        // What folds would add; a grid-step sliver adds next to nothing.
        EXPECT_NEAR(unsignedSum, std::abs(signedSum), 1e-3);
    }
}
