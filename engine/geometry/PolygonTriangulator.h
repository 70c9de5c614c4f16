#pragma once

#include "engine/geometry/ConstrainedDelaunay.h"
#include "engine/geometry/FloatOrientation.h"
#include "engine/geometry/MeshData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A flat polygon in 3-D: a closed outline and any number of holes, each a ring of points in
// order (the closing edge back to the first point is implied; do not repeat the first point).
struct Polygon {
    std::vector<glm::vec3> outline;
    std::vector<std::vector<glm::vec3>> holes;
    // Optional texture coordinates, one per point in mesh vertex order (the outline's points, then
    // each hole's); empty for a mesh without them.
    std::vector<glm::vec2> uvs;
};

struct TriangulationSettings {
    // Farthest a point may lie from the polygon's plane, as a fraction of the polygon's largest
    // extent (bounding-box side).
    float planarityTolerance = 1e-4f;  // fraction of the extent
    // A polygon whose plane is tilted at most this far from horizontal faces +Y whichever way its
    // outline winds (floors face up); a steeper one faces the way its outline winds
    // (counter-clockwise seen from the front). Negative: always follow the winding.
    float faceUpMaxTilt = 45.0f;  // degrees
    // Points of all rings together. Floors have up to a few hundred; far bigger inputs are
    // refused because checking the rings against each other can take quadratic time.
    std::size_t maxPoints = 4096;  // points
};

// The mesh, or why there is none: triangulation never throws.
struct TriangulationResult {
    bool ok = false;
    std::string error;  // empty when ok
    MeshData mesh;      // empty unless ok
};

// Meshes a planar polygon with holes as a constrained Delaunay triangulation.
//
// The mesh's vertices are exactly the input points, in place and in order (the outline's, then
// each hole's); its triangles cover the outline minus the holes, every edge that no ring edge
// forces is Delaunay, all triangles face one way (see TriangulationSettings::faceUpMaxTilt),
// and normals and bounds are computed. Texture coordinates are copied when the polygon has them.
//
// Method: the plane's normal comes from Newell's formula on the outline; the points are
// projected onto an orthonormal basis of that plane (exact for axis-aligned planes) and snapped to
// an integer grid whose step is a power of two no coarser than 1/2^26 of the polygon's size:
// finer than floats resolve at that size, and exact for axis-aligned polygons, so straight runs
// of points stay straight. All decisions are then taken with exact integer predicates, so
// validation and triangulation agree on every degenerate case; the one approximation is that
// points closer than a grid step count as equal, and a point that close to an edge as on it.
// Snapping can fold a sliver of points finer than the grid (a small hole near the origin); the
// few such triangles are then mended on the input floats (FloatOrientationRepair).
//
// Refused (ok false, the reason in error, logged as a warning; a fault of the triangulator itself
// is logged as an error): fewer than 3 points in a ring, non-finite coordinates, equal points,
// zero area, points off the plane, a ring crossing or touching itself or another ring (a point on
// an edge counts), a hole outside the outline or inside another hole, more than maxPoints points,
// points so close to the edges between them that no mesh of their floats faces one way.
//
// An instance keeps its scratch buffers between calls; it is not thread-safe.
class PolygonTriangulator {
public:
    explicit PolygonTriangulator(TriangulationSettings settings = {}) : _settings(settings) {}

    TriangulationResult Triangulate(const Polygon& polygon);

    const TriangulationSettings& Settings() const { return _settings; }

private:
    std::string Check(const Polygon& polygon);
    std::string FitPlane();
    void SnapToGrid();
    bool MendFoldedTriangles();
    void BuildMesh(const Polygon& polygon, MeshData& mesh) const;

    TriangulationSettings _settings;
    std::vector<glm::dvec3> _points;  // outline, then holes
    std::vector<RingSpan> _rings;
    glm::dvec3 _centroid{0.0};
    glm::dvec3 _normal{0.0};    // unit, the outline's winding normal
    bool _areaCancels = false;  // the outline has no vector area, its points not being on a line
    glm::dvec3 _axisU{0.0};     // _axisU x _axisV = _normal
    glm::dvec3 _axisV{0.0};
    std::vector<GridPoint> _grid;
    std::vector<std::uint32_t> _order;
    std::vector<std::uint32_t> _triangles;
    ConstrainedDelaunay _delaunay;
    std::vector<glm::vec2> _plane;  // the input floats on the two axes the normal is least along
    FloatOrientationRepair _repair;
};

// One-off triangulation with a temporary PolygonTriangulator.
TriangulationResult TriangulatePolygon(const Polygon& polygon, const TriangulationSettings& settings = {});

}  // namespace Engine
