#include "engine/geometry/PolygonTriangulator.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {
namespace {

std::string Fewer(const std::string& ring, std::size_t count) {
    return fmt::format("{0} has fewer than 3 points ({1})", ring, count);
}

const char* const ZeroArea = "outline has zero area (its points are collinear)";

bool IsFinite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

TriangulationResult PolygonTriangulator::Triangulate(const Polygon& polygon) {
    TriangulationResult result;
    std::string error = Check(polygon);
    if (error.empty()) {
        error = FitPlane();
    }
    if (error.empty()) {
        SnapToGrid();
        error = FindRingDefect(_grid, _rings);
        if (error.empty() && _areaCancels) {
            error = ZeroArea;  // too thin to mesh, though no crossing shows on the grid
        }
    }
    if (!error.empty()) {
        Log::WarningFormat("Polygon triangulation failed: {0}", error);
        result.error = std::move(error);
        return result;
    }
    // The polygon is sound, so a failure from here on is a fault of the triangulator itself.
    error = _delaunay.Triangulate(_grid, _rings, _triangles);
    if (!error.empty()) {
        result.error = "internal triangulation failure: " + error;
        Log::ErrorFormat("Polygon triangulation failed: {0}", result.error);
        return result;
    }
    if (!MendFoldedTriangles()) {
        result.error =
            "points lie closer to the edges between them than the mesh can resolve, so it "
            "cannot face one way";
        Log::WarningFormat("Polygon triangulation failed: {0}", result.error);
        _triangles.clear();
        return result;
    }
    BuildMesh(polygon, result.mesh);
    result.ok = true;
    return result;
}

// Validates the input and copies it into _points and _rings. A return before the copying leaves
// both as the previous call had them, so the caller must stop on any error.
std::string PolygonTriangulator::Check(const Polygon& polygon) {
    if (polygon.outline.size() < 3) {
        return Fewer("outline", polygon.outline.size());
    }
    std::size_t total = polygon.outline.size();
    for (std::size_t h = 0; h < polygon.holes.size(); ++h) {
        if (polygon.holes[h].size() < 3) {
            return Fewer(fmt::format("hole {0}", h), polygon.holes[h].size());
        }
        total += polygon.holes[h].size();
    }
    // Tested before anything is copied or sorted, so oversized input costs no more than counting
    // its points.
    if (total > _settings.maxPoints) {
        return fmt::format("the polygon has {0} points, more than the limit of {1}", total,
                           _settings.maxPoints);
    }
    if (!polygon.uvs.empty() && polygon.uvs.size() != total) {
        return fmt::format("the polygon has {0} texture coordinates for {1} points", polygon.uvs.size(),
                           total);
    }

    _points.clear();
    _rings.clear();
    _points.reserve(total);
    auto addRing = [this](const std::vector<glm::vec3>& ring) {
        // A ring starts where the points so far end: an outline of 4 and a hole of 3 become the
        // spans {0, 4} and {4, 3}.
        _rings.push_back(
            {static_cast<std::uint32_t>(_points.size()), static_cast<std::uint32_t>(ring.size())});
        for (const glm::vec3& p : ring) {
            _points.emplace_back(p);
        }
    };
    addRing(polygon.outline);
    for (const auto& hole : polygon.holes) {
        addRing(hole);
    }

    // Has to come before the sort: NaN compares false with everything, which breaks the strict
    // ordering std::sort relies on.
    for (std::uint32_t i = 0; i < _points.size(); ++i) {
        if (!IsFinite(glm::vec3(_points[i]))) {
            return fmt::format("{0} is not a finite number", DescribePoint(_rings, i));
        }
    }
    _order.resize(_points.size());
    std::iota(_order.begin(), _order.end(), 0u);
    // Sorting brings equal points next to each other, so one pass over neighbours finds them. The
    // index as last key makes the message name the lower one first.
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t l, std::uint32_t r) {
        const glm::dvec3& a = _points[l];
        const glm::dvec3& b = _points[r];
        if (a.x != b.x) {
            return a.x < b.x;
        }
        if (a.y != b.y) {
            return a.y < b.y;
        }
        return a.z != b.z ? a.z < b.z : l < r;
    });
    for (std::size_t i = 1; i < _order.size(); ++i) {
        if (_points[_order[i - 1]] == _points[_order[i]]) {
            return fmt::format("{0} and {1} are the same point", DescribePoint(_rings, _order[i - 1]),
                               DescribePoint(_rings, _order[i]));
        }
    }
    return {};
}

std::string PolygonTriangulator::FitPlane() {
    glm::dvec3 min = _points.front();
    glm::dvec3 max = _points.front();
    for (const glm::dvec3& p : _points) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    const glm::dvec3 size = max - min;
    const double extent = std::max({size.x, size.y, size.z});
    // The plane is the outline's: a stray hole point is reported as off it, not the outline.
    const RingSpan outline = _rings.front();
    _centroid = glm::dvec3(0.0);
    for (std::uint32_t i = 0; i < outline.count; ++i) {
        _centroid += _points[outline.start + i];
    }
    _centroid /= static_cast<double>(outline.count);

    // Newell's formula around the centroid: twice the outline's vector area, robust for
    // non-convex outlines and for nearly collinear neighbours.
    glm::dvec3 area(0.0);
    for (std::uint32_t i = 0; i < outline.count; ++i) {
        const glm::dvec3 a = _points[outline.start + i] - _centroid;
        const glm::dvec3 b = _points[outline.start + (i + 1) % outline.count] - _centroid;
        area.x += (a.y - b.y) * (a.z + b.z);
        area.y += (a.z - b.z) * (a.x + b.x);
        area.z += (a.x - b.x) * (a.y + b.y);
    }
    const double length = glm::length(area);
    const double negligible = 1e-12 * extent * extent;
    _areaCancels = !(length > negligible);
    if (_areaCancels) {
        // No area but not on a line: the outline winds both ways round, as a bow-tie does. Its
        // plane comes from the widest triangle of its points, so that the rings are checked in it
        // and the crossing is named.
        const glm::dvec3 first = _points[outline.start];
        glm::dvec3 far = first;
        for (std::uint32_t i = 0; i < outline.count; ++i) {
            const glm::dvec3& p = _points[outline.start + i];
            if (glm::length(p - first) > glm::length(far - first)) {
                far = p;
            }
        }
        glm::dvec3 widest(0.0);
        for (std::uint32_t i = 0; i < outline.count; ++i) {
            const glm::dvec3 cross = glm::cross(far - first, _points[outline.start + i] - first);
            if (glm::length(cross) > glm::length(widest)) {
                widest = cross;
            }
        }
        if (!(glm::length(widest) > negligible)) {
            return ZeroArea;
        }
        area = widest;
    }
    _normal = area / glm::length(area);

    const double tolerance = static_cast<double>(_settings.planarityTolerance) * extent;
    for (std::uint32_t i = 0; i < _points.size(); ++i) {
        const double distance = std::abs(glm::dot(_points[i] - _centroid, _normal));
        if (distance > tolerance) {
            return fmt::format("{0} lies {1:.6g} off the polygon's plane (tolerance {2:.6g})",
                               DescribePoint(_rings, i), distance, tolerance);
        }
    }

    // Cross with the axis least aligned with the normal: never near-parallel, and exact when the
    // plane is axis-aligned.
    const glm::dvec3 magnitude = glm::abs(_normal);
    glm::dvec3 axis(0.0);
    if (magnitude.x <= magnitude.y && magnitude.x <= magnitude.z) {
        axis.x = 1.0;
    } else if (magnitude.y <= magnitude.z) {
        axis.y = 1.0;
    } else {
        axis.z = 1.0;
    }
    _axisU = glm::normalize(glm::cross(_normal, axis));
    _axisV = glm::cross(_normal, _axisU);
    return {};
}

void PolygonTriangulator::SnapToGrid() {
    // Offsets from a point of the outline are exact differences of floats; the scale is a power of
    // two so that points on floats of the polygon's magnitude land exactly on the grid, and
    // exactly collinear points stay exactly collinear.
    const glm::dvec3 origin = _points.front();
    double largest = 0.0;
    for (const glm::dvec3& p : _points) {
        const glm::dvec3 offset = p - origin;
        largest = std::max({largest, std::abs(glm::dot(offset, _axisU)), std::abs(glm::dot(offset, _axisV))});
    }
    constexpr auto limit = static_cast<double>(ConstrainedDelaunay::MaxInputCoordinate);
    int exponent = 1;
    if (largest > 0.0) {
        // The scale becomes the largest power of two not above the ratio. A ratio of 10 is 0.625 *
        // 2^4, so the exponent is 4 and the scale 2^3 = 8, which puts the farthest point at 80% of
        // the limit.
        std::frexp(limit / largest, &exponent);  // limit / largest lies in [2^(e-1), 2^e)
    }
    const double scale = std::ldexp(1.0, exponent - 1);
    _grid.resize(_points.size());
    for (std::size_t i = 0; i < _points.size(); ++i) {
        const glm::dvec3 offset = _points[i] - origin;
        // The clamp holds the coordinate limit even where floating-point rounding would step past
        // it.
        _grid[i].x = std::llround(std::clamp(glm::dot(offset, _axisU) * scale, -limit, limit));
        _grid[i].y = std::llround(std::clamp(glm::dot(offset, _axisV) * scale, -limit, limit));
    }
}

bool PolygonTriangulator::MendFoldedTriangles() {
    // The float points seen along the normal's largest axis, mirrored where that axis points
    // down it, so that facing the normal is counter-clockwise; taking two of the points' own
    // coordinates keeps them exact floats.
    const glm::dvec3 magnitude = glm::abs(_normal);
    const int drop = magnitude.x >= magnitude.y && magnitude.x >= magnitude.z ? 0
                     : magnitude.y >= magnitude.z                             ? 1
                                                                              : 2;
    int first = (drop + 1) % 3;
    int second = (drop + 2) % 3;
    if (_normal[drop] < 0.0) {
        std::swap(first, second);
    }
    // Only a polygon in a plane of that axis is seen faithfully this way (floors are): a tilted or
    // slightly bent one can show a triangle folded here that faces right in its own plane, and
    // mending it there would fold it for real, so such a polygon keeps its grid mesh.
    for (const glm::dvec3& p : _points) {
        if (p[drop] != _points.front()[drop]) {
            return true;
        }
    }
    _plane.resize(_points.size());
    for (std::size_t i = 0; i < _points.size(); ++i) {
        _plane[i] = glm::vec2(static_cast<float>(_points[i][first]), static_cast<float>(_points[i][second]));
    }
    return _repair.Repair(_plane, _triangles);
}

void PolygonTriangulator::BuildMesh(const Polygon& polygon, MeshData& mesh) const {
    mesh.positions.reserve(_points.size());
    // Copied from the input rather than back from the grid, so snapping moves no vertex. The order
    // must match the one in Check, as the indices refer to it.
    mesh.positions.insert(mesh.positions.end(), polygon.outline.begin(), polygon.outline.end());
    for (const auto& hole : polygon.holes) {
        mesh.positions.insert(mesh.positions.end(), hole.begin(), hole.end());
    }
    mesh.uvs = polygon.uvs;

    // Grid triangles are counter-clockwise in (u, v), so they face _normal; floors are turned up.
    const double tilt = static_cast<double>(_settings.faceUpMaxTilt);
    // A plane's tilt from horizontal is the angle between its normal and the y axis: at 45 degrees
    // |_normal.y| must reach about 0.707. The cap matters because the cosine rises again past 180
    // degrees, so 360 would accept only level polygons.
    const bool nearlyHorizontal =
        tilt >= 0.0 && std::abs(_normal.y) >= std::cos(glm::radians(std::min(tilt, 90.0)));
    const bool reverse = nearlyHorizontal && _normal.y < 0.0;
    mesh.indices.resize(_triangles.size());
    for (std::size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        mesh.indices[i] = _triangles[i];
        // Swapping the last two corners turns a triangle over: (0, 1, 2) becomes (0, 2, 1).
        mesh.indices[i + 1] = _triangles[reverse ? i + 2 : i + 1];
        mesh.indices[i + 2] = _triangles[reverse ? i + 1 : i + 2];
    }
    // Runs after the indices are final, so the normals follow any reversal.
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

// The scratch buffers go with the temporary; repeated calls reuse them when they share one
// PolygonTriangulator.
TriangulationResult TriangulatePolygon(const Polygon& polygon, const TriangulationSettings& settings) {
    PolygonTriangulator triangulator(settings);
    return triangulator.Triangulate(polygon);
}

}  // namespace Engine
