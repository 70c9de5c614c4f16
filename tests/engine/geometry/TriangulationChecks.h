/*
 * Flattens the outline and then each hole of a polygon into one point list, and tests a mesh whose
 * vertex indices are expected to refer to that same list. The constructor builds the points, the
 * set of boundary edges and a 2D basis (u, v) in the plane; the checks then only read them.
 * Winding, area, containment and Delaunay tests all rest on that basis, so a wrong expected normal
 * makes correct meshes fail. The checks don't depend on each other's results and can be called
 * singly or through ExpectAll.
 */
#pragma once

#include "engine/geometry/PolygonTriangulator.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Testing {

// Independent checks of a triangulation against its polygon, computed in double from the input
// floats (not from the triangulator's grid), so they catch faults in projection and snapping too.
class TriangulationChecks {
public:
    TriangulationChecks(const Engine::Polygon& polygon, glm::dvec3 expectedNormal)
        : _polygon(polygon), _normal(glm::normalize(expectedNormal)) {
        // The helper must not be nearly parallel to the normal, or the cross product shrinks
        // towards zero and cannot be normalized. A normal of (1, 0, 0) therefore takes the y axis
        // instead of the x axis.
        const glm::dvec3 helper = std::abs(_normal.x) < 0.9 ? glm::dvec3(1, 0, 0) : glm::dvec3(0, 1, 0);
        _u = glm::normalize(glm::cross(_normal, helper));
        // This order gives u × v = normal, so counter-clockwise in (u, v) means facing along
        // +normal. InCircle relies on that sign.
        _v = glm::cross(_normal, _u);
        // The outline becomes ring 0 and hole h becomes ring h + 1, which is how the checks below
        // address them.
        AddRing(polygon.outline);
        for (const auto& hole : polygon.holes) {
            AddRing(hole);
        }
    }

    // Everything the triangulator promises; stops at the first broken promise per category.
    void ExpectAll(const Engine::MeshData& mesh) const {
        // A fatal assertion returns only from the check it sits in, so the later checks still run
        // on the same mesh.
        ExpectVerticesInPlace(mesh);
        ExpectTriangleCount(mesh);
        ExpectEveryPointUsed(mesh);
        ExpectFacingAndNormals(mesh);
        ExpectManifoldWithRingEdges(mesh);
        ExpectAreaMatches(mesh);
        ExpectInsideOutlineOutsideHoles(mesh);
        ExpectEmptyCircles(mesh);
    }

    void ExpectVerticesInPlace(const Engine::MeshData& mesh) const {
        ASSERT_EQ(mesh.positions.size(), _points.size());
        for (std::size_t i = 0; i < _points.size(); ++i) {
            // Float to double is exact, so no tolerance is needed: vertices must be unchanged and
            // in ring order.
            ASSERT_EQ(glm::dvec3(mesh.positions[i]), _points[i]) << "vertex " << i;
        }
    }

    void ExpectTriangleCount(const Engine::MeshData& mesh) const {
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // A square gives 4 - 2 = 2 triangles; with a square hole it gives 8 + 2 - 2 = 8, as each
        // hole adds two beyond its points.
        EXPECT_EQ(mesh.TriangleCount(), _points.size() + 2 * _polygon.holes.size() - 2);
    }

    void ExpectEveryPointUsed(const Engine::MeshData& mesh) const {
        std::vector<bool> used(_points.size(), false);
        for (const std::uint32_t i : mesh.indices) {
            ASSERT_LT(i, _points.size());
            used[i] = true;
        }
        for (std::size_t i = 0; i < used.size(); ++i) {
            EXPECT_TRUE(used[i]) << "point " << i << " unused";
        }
    }

    void ExpectFacingAndNormals(const Engine::MeshData& mesh) const {
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            const glm::dvec3 face = FaceVector(mesh, t);
            ASSERT_GT(glm::dot(face, _normal), 0.0) << "triangle " << t << " faces the wrong way or is flat";
        }
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        for (std::size_t i = 0; i < mesh.normals.size(); ++i) {
            // For a unit normal, 1e-4 allows a tilt of about 0.8 degrees.
            EXPECT_NEAR(glm::dot(glm::dvec3(mesh.normals[i]), _normal), 1.0, 1e-4) << "normal " << i;
        }
    }

    // Every ring edge is the edge of exactly one triangle; every other edge is shared by exactly
    // two triangles that run along it in opposite directions (consistent winding).
    void ExpectManifoldWithRingEdges(const Engine::MeshData& mesh) const {
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            for (int k = 0; k < 3; ++k) {
                ++directed[{mesh.indices[i + k], mesh.indices[i + (k + 1) % 3]}];
            }
        }
        for (const auto& [edge, count] : directed) {
            ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second
                                << " used twice in one direction";
            const bool twin = directed.count({edge.second, edge.first}) > 0;
            // Comparing two booleans for inequality covers both cases: a ring edge must have no
            // twin, and an inner edge must have one.
            EXPECT_NE(twin, IsRingEdge(edge.first, edge.second))
                << "edge " << edge.first << "-" << edge.second
                << (twin ? " is a ring edge inside" : " is an open edge");
        }
        // The loop above sees only edges the mesh has, so a ring edge missing from it altogether
        // is caught here, with a sum of 0.
        for (const auto& [a, b] : _ringEdges) {
            EXPECT_TRUE(directed.count({a, b}) + directed.count({b, a}) == 1)
                << "ring edge " << a << "-" << b;
        }
    }

    void ExpectAreaMatches(const Engine::MeshData& mesh) const {
        double meshArea = 0.0;
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            meshArea += 0.5 * std::abs(glm::dot(FaceVector(mesh, t), _normal));
        }
        // Absolute values make the winding of the outline and holes irrelevant.
        double expected = std::abs(RingArea(0));
        for (std::size_t h = 0; h < _polygon.holes.size(); ++h) {
            expected -= std::abs(RingArea(h + 1));
        }
        // The relative part governs large polygons, the fixed 1e-6 small ones: an area of 100
        // allows 1.1e-6.
        EXPECT_NEAR(meshArea, expected, 1e-9 * std::max(1.0, expected) + 1e-6);
    }

    void ExpectInsideOutlineOutsideHoles(const Engine::MeshData& mesh) const {
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            glm::dvec2 centroid(0.0);
            for (int k = 0; k < 3; ++k) {
                centroid += Project(glm::dvec3(mesh.positions[mesh.indices[3 * t + k]])) / 3.0;
            }
            EXPECT_TRUE(InsideRing(centroid, 0)) << "triangle " << t << " outside the outline";
            for (std::size_t h = 0; h < _polygon.holes.size(); ++h) {
                EXPECT_FALSE(InsideRing(centroid, h + 1)) << "triangle " << t << " inside hole " << h;
            }
        }
    }

    // No unconstrained edge has the far point of its other triangle strictly inside the
    // circumcircle of one triangle (cocircular points are fine).
    void ExpectEmptyCircles(const Engine::MeshData& mesh) const {
        // Maps each directed edge to the third corner of its triangle; looking up the reversed
        // edge then finds the corner across it.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> opposite;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            for (int k = 0; k < 3; ++k) {
                opposite[{mesh.indices[i + k], mesh.indices[i + (k + 1) % 3]}] =
                    mesh.indices[i + (k + 2) % 3];
            }
        }
        for (const auto& [edge, far] : opposite) {
            const auto twin = opposite.find({edge.second, edge.first});
            if (twin == opposite.end() || IsRingEdge(edge.first, edge.second)) {
                continue;
            }
            const glm::dvec2 a = Project(_points[edge.first]);
            const glm::dvec2 b = Project(_points[edge.second]);
            const glm::dvec2 c = Project(_points[far]);
            const glm::dvec2 d = Project(_points[twin->second]);
            // InCircle grows with the fourth power of length, so the tolerance does too: a scale
            // of 10 allows 1e-5.
            const double scale = std::max({glm::length(a - d), glm::length(b - d), glm::length(c - d)});
            // (a, b, c) is counter-clockwise in (u, v) once turned to face +normal.
            EXPECT_LE(InCircle(a, b, c, d), 1e-9 * std::pow(scale, 4))
                << "edge " << edge.first << "-" << edge.second << " is not Delaunay";
        }
    }

    glm::dvec2 Project(const glm::dvec3& p) const { return {glm::dot(p, _u), glm::dot(p, _v)}; }

private:
    void AddRing(const std::vector<glm::vec3>& ring) {
        // An outline of 4 points and a hole of 3 give {0, 4, 4, 7}, so ring r lies at slots 2r and
        // 2r + 1.
        _ringStarts.push_back(_points.size());
        const auto start = static_cast<std::uint32_t>(_points.size());
        for (std::size_t i = 0; i < ring.size(); ++i) {
            _points.emplace_back(ring[i]);
            const auto a = static_cast<std::uint32_t>(start + i);
            const auto b = static_cast<std::uint32_t>(start + (i + 1) % ring.size());
            // Stored smaller index first, so IsRingEdge finds an edge whichever way a triangle
            // runs along it.
            _ringEdges.insert({std::min(a, b), std::max(a, b)});
        }
        _ringStarts.push_back(_points.size());
    }

    bool IsRingEdge(std::uint32_t a, std::uint32_t b) const {
        return _ringEdges.count({std::min(a, b), std::max(a, b)}) > 0;
    }

    // Length is twice the triangle's area, and the direction follows its winding. Indices must
    // already be in range.
    glm::dvec3 FaceVector(const Engine::MeshData& mesh, std::size_t t) const {
        const glm::dvec3 a(mesh.positions[mesh.indices[3 * t]]);
        const glm::dvec3 b(mesh.positions[mesh.indices[3 * t + 1]]);
        const glm::dvec3 c(mesh.positions[mesh.indices[3 * t + 2]]);
        return glm::cross(b - a, c - a);
    }

    // Shoelace sum, positive for counter-clockwise rings in (u, v). A unit square sums to 2 and
    // returns 1.
    double RingArea(std::size_t ring) const {
        double twice = 0.0;
        const std::size_t begin = _ringStarts[2 * ring], end = _ringStarts[2 * ring + 1];
        for (std::size_t i = begin; i < end; ++i) {
            const glm::dvec2 p = Project(_points[i]);
            const glm::dvec2 q = Project(_points[i + 1 == end ? begin : i + 1]);
            twice += p.x * q.y - q.x * p.y;
        }
        return 0.5 * twice;
    }

    // Even-odd rule: counts the edges crossed by a ray from p towards +u, so ring winding does not
    // matter.
    bool InsideRing(const glm::dvec2& p, std::size_t ring) const {
        bool inside = false;
        const std::size_t begin = _ringStarts[2 * ring], end = _ringStarts[2 * ring + 1];
        for (std::size_t i = begin; i < end; ++i) {
            const glm::dvec2 a = Project(_points[i]);
            const glm::dvec2 b = Project(_points[i + 1 == end ? begin : i + 1]);
            // The strict comparison on both ends counts a vertex level with p once, and skips
            // level edges, which would divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
                inside = !inside;
            }
        }
        return inside;
    }

    // Positive when d is strictly inside the circle through counter-clockwise a, b, c, and zero on
    // it. With d at the origin, (1, 0), (0, 1), (-1, -1) give 1 + 1 + 2 = 4. Clockwise input flips
    // the sign.
    static double InCircle(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c, glm::dvec2 d) {
        a -= d;
        b -= d;
        c -= d;
        return glm::dot(a, a) * (b.x * c.y - b.y * c.x) + glm::dot(b, b) * (c.x * a.y - c.y * a.x) +
               glm::dot(c, c) * (a.x * b.y - a.y * b.x);
    }

    // Held by reference, so the polygon must outlive this object.
    const Engine::Polygon& _polygon;
    glm::dvec3 _normal;
    glm::dvec3 _u{0.0};
    glm::dvec3 _v{0.0};
    std::vector<glm::dvec3> _points;
    std::vector<std::size_t> _ringStarts;  // begin, end per ring
    std::set<std::pair<std::uint32_t, std::uint32_t>> _ringEdges;
};

}  // namespace Testing
