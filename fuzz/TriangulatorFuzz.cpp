// Feeds the polygon triangulator outlines and holes decoded from arbitrary bytes and checks, on
// every polygon it accepts, the promises it makes: vertices in place, the triangle count of a
// polygon with holes, every point used, one facing, and an area equal to the outline's minus the
// holes'; and a polygon that passes the ring checks must mesh. Any broken promise aborts, as
// does a crash, a hang or a sanitizer report.

#include "engine/core/Log.h"
#include "engine/geometry/PolygonTriangulator.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

    bool Empty() const { return _position >= _size; }
    std::uint8_t Byte() { return Empty() ? 0 : _data[_position++]; }
    float RawFloat() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits = bits << 8 | Byte();
        }
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::int16_t Int16() { return static_cast<std::int16_t>(Byte() << 8 | Byte()); }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _position = 0;
};

enum class Coordinates { SmallGrid, HalfGrid, Wide, RawFloat };

// Small grids make collinear runs, duplicates and points on edges common; raw floats bring NaN,
// infinities, denormals and huge spreads.
glm::vec2 ReadPoint(ByteReader& in, Coordinates kind, const std::vector<glm::vec2>& previous) {
    if (!previous.empty() && in.Byte() % 16 == 0) {
        return previous[in.Byte() % previous.size()];  // a repeat, or a point of another ring
    }
    switch (kind) {
        case Coordinates::SmallGrid:
            return {static_cast<float>(in.Byte() % 9) - 4.0f, static_cast<float>(in.Byte() % 9) - 4.0f};
        case Coordinates::HalfGrid:
            return {static_cast<float>(in.Byte() % 33) * 0.5f - 8.0f,
                    static_cast<float>(in.Byte() % 33) * 0.5f - 8.0f};
        case Coordinates::Wide:
            return {static_cast<float>(in.Int16()) / 64.0f, static_cast<float>(in.Int16()) / 64.0f};
        case Coordinates::RawFloat:
            return {in.RawFloat(), in.RawFloat()};
    }
    return {};
}

// The plane the 2-D points are laid in: the floor, a wall, a slope, or a slope with a bump.
glm::vec3 Place(glm::vec2 p, int plane, float bump) {
    switch (plane) {
        case 0:
            return {p.x, 0.0f, p.y};
        case 1:
            return {p.x, p.y, 3.0f};
        case 2:
            return {p.x, 0.6f * p.y + 1.0f, 0.8f * p.y};
        default:
            return {p.x, 0.6f * p.y + bump, 0.8f * p.y};
    }
}

// A broken promise names its line before the abort, so a finding says which one it broke.
void RequireAt(bool condition, int line) {
    if (!condition) {
        std::fprintf(stderr, "broken promise at line %d\n", line);
        std::abort();
    }
}
#define REQUIRE(condition) RequireAt((condition), __LINE__)

glm::dvec3 VectorArea(const std::vector<glm::vec3>& ring) {
    // Around the ring's first point, which keeps far-off polygons from cancelling digits away.
    const glm::dvec3 origin(ring.front());
    glm::dvec3 area(0.0);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        area += glm::cross(glm::dvec3(ring[i]) - origin, glm::dvec3(ring[(i + 1) % ring.size()]) - origin);
    }
    return 0.5 * area;
}

void CheckAccepted(const Engine::Polygon& polygon, const Engine::MeshData& mesh) {
    std::vector<glm::vec3> points = polygon.outline;
    for (const auto& hole : polygon.holes) {
        points.insert(points.end(), hole.begin(), hole.end());
    }
    REQUIRE(mesh.positions.size() == points.size());
    REQUIRE(std::memcmp(mesh.positions.data(), points.data(), points.size() * sizeof(glm::vec3)) == 0);
    REQUIRE(mesh.indices.size() == 3 * (points.size() + 2 * polygon.holes.size() - 2));
    REQUIRE(mesh.normals.size() == points.size());

    std::vector<bool> used(points.size(), false);
    for (const std::uint32_t i : mesh.indices) {
        REQUIRE(i < points.size());
        used[i] = true;
    }
    for (const bool u : used) {
        REQUIRE(u);
    }

    glm::dvec3 min(points.front()), max(points.front());
    for (const glm::vec3& p : points) {
        min = glm::min(min, glm::dvec3(p));
        max = glm::max(max, glm::dvec3(p));
    }
    const glm::dvec3 size = max - min;
    const double extent = std::max({size.x, size.y, size.z});
    const glm::dvec3 normal = glm::normalize(VectorArea(polygon.outline));
    double expected = std::abs(glm::dot(VectorArea(polygon.outline), normal));
    for (const auto& hole : polygon.holes) {
        expected -= std::abs(glm::dot(VectorArea(hole), normal));
    }
    double area = 0.0;
    double signedArea = 0.0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::dvec3 a(points[mesh.indices[i]]);
        const glm::dvec3 face = glm::cross(glm::dvec3(points[mesh.indices[i + 1]]) - a,
                                           glm::dvec3(points[mesh.indices[i + 2]]) - a);
        area += 0.5 * std::abs(glm::dot(face, normal));
        signedArea += 0.5 * glm::dot(face, normal);
    }
    // Overlapping or folded triangles would add area; a grid-step sliver may flip, adding almost none.
    const double tolerance = 1e-5 * extent * extent;
    REQUIRE(std::abs(area - expected) <= tolerance);
    REQUIRE(std::abs(std::abs(signedArea) - area) <= tolerance);
    for (const glm::vec3& n : mesh.normals) {
        REQUIRE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const std::uint8_t header = in.Byte();
    const auto kind = static_cast<Coordinates>(header & 3);
    const int plane = (header >> 2) & 3;
    const float bump = static_cast<float>(in.Byte()) / 255.0f;
    const int ringCount = 1 + (header >> 4) % 4;

    Engine::Polygon polygon;
    std::vector<glm::vec2> seen;
    for (int r = 0; r < ringCount && !in.Empty(); ++r) {
        std::vector<glm::vec3> ring;
        const int count = in.Byte() % 24;
        for (int i = 0; i < count; ++i) {
            const glm::vec2 p = ReadPoint(in, kind, seen);
            seen.push_back(p);
            // The bump lifts one point only, so the slope is non-planar by `bump`.
            ring.push_back(Place(p, plane, i == 0 && r == 0 ? bump : 0.0f));
        }
        if (r == 0) {
            polygon.outline = std::move(ring);
        } else {
            polygon.holes.push_back(std::move(ring));
        }
    }

    const Engine::TriangulationResult result = Engine::TriangulatePolygon(polygon);
    REQUIRE(result.ok == result.error.empty());
    if (result.ok) {
        CheckAccepted(polygon, result.mesh);
    } else {
        REQUIRE(result.mesh.positions.empty() && result.mesh.indices.empty());
        // The rings passed every check, so refusing them is the triangulator's own fault.
        REQUIRE(result.error.rfind("internal triangulation failure", 0) != 0);
    }
    return 0;
}
