#include "engine/geometry/PolygonTriangulator.h"

#include "engine/geometry/TriangulationChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace {

using Engine::Polygon;

// Every valid floor must mesh, whatever its shape: seeded random polygons with holes in float
// coordinates (stretched, far from the origin), and random rectilinear floor plans built from
// cells between uneven grid lines, as authored levels are.
class FloorPropertyTest : public ::testing::Test {
protected:
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(_rng);
    }
    int UniformInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_rng); }

    // A ring around `center` whose angles keep their order, so it stays simple; the radius varies
    // between the bounds, so the ring is anything from convex to deeply notched.
    std::vector<glm::dvec2> Star(glm::dvec2 center, int count, double minRadius, double maxRadius) {
        const double spacing = 2.0 * std::numbers::pi / count;
        const double phase = Uniform(0.0, spacing);
        std::vector<glm::dvec2> ring;
        for (int i = 0; i < count; ++i) {
            const double angle = phase + spacing * (i + Uniform(-0.4, 0.4));
            const double radius = Uniform(minRadius, maxRadius);
            ring.push_back(center + radius * glm::dvec2(std::cos(angle), std::sin(angle)));
        }
        return ring;
    }

    // A rectangle within maxHalfSize of `center` with points along its sides, turned at random:
    // the straight runs become nearly straight in float coordinates, bending either way.
    std::vector<glm::dvec2> TurnedBox(glm::dvec2 center, double minHalfSize, double maxHalfSize) {
        const glm::dvec2 half(Uniform(minHalfSize, maxHalfSize), Uniform(minHalfSize, maxHalfSize));
        const glm::dvec2 corners[] = {
            {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        const double turn = Uniform(0.0, 2.0 * std::numbers::pi);
        std::vector<glm::dvec2> ring;
        for (int side = 0; side < 4; ++side) {
            const int steps = UniformInt(1, 6);
            for (int k = 0; k < steps; ++k) {
                const glm::dvec2 p = glm::mix(corners[side], corners[(side + 1) % 4], double(k) / steps);
                ring.push_back(center + glm::dvec2(std::cos(turn) * p.x - std::sin(turn) * p.y,
                                                   std::sin(turn) * p.x + std::cos(turn) * p.y) /
                                            std::sqrt(2.0));
            }
        }
        return ring;
    }

    // An outline of radius 7 to 10 (with 8 points or more, every edge at least 5.3 from the centre)
    // and holes within 4.7 of it, 2.6 apart; then stretched along one axis, turned and moved, which keeps it
    // simple up to float rounding far below these distances.
    Polygon RandomPolygon() {
        const int holes = UniformInt(0, 5);
        std::vector<std::vector<glm::dvec2>> rings{
            Star({0, 0}, UniformInt(holes > 0 ? 8 : 3, 70), 7.0, 10.0)};
        std::vector<glm::dvec2> centers;
        for (int attempt = 0; attempt < 60 && static_cast<int>(centers.size()) < holes; ++attempt) {
            const double angle = Uniform(0.0, 2.0 * std::numbers::pi);
            const glm::dvec2 center = Uniform(0.0, 3.5) * glm::dvec2(std::cos(angle), std::sin(angle));
            if (std::all_of(centers.begin(), centers.end(),
                            [&](glm::dvec2 other) { return glm::length(center - other) > 2.6; })) {
                centers.push_back(center);
                rings.push_back(UniformInt(0, 1) == 0 ? Star(center, UniformInt(3, 12), 0.3, 1.2)
                                                      : TurnedBox(center, 0.3, 1.2));
            }
        }
        const double stretch = std::pow(10.0, Uniform(0.0, 2.5));
        const double size = std::pow(10.0, Uniform(-2.0, 2.0));
        const double turn = Uniform(0.0, 2.0 * std::numbers::pi);
        const glm::dvec2 shift =
            UniformInt(0, 1) == 0 ? glm::dvec2(0.0) : glm::dvec2(Uniform(-1000, 1000), Uniform(-1000, 1000));
        for (auto& ring : rings) {
            for (glm::dvec2& p : ring) {
                const glm::dvec2 q(p.x * stretch * size, p.y * size);
                p = glm::dvec2(std::cos(turn) * q.x - std::sin(turn) * q.y,
                               std::sin(turn) * q.x + std::cos(turn) * q.y) +
                    shift;
            }
        }
        return ToFloor(rings);
    }

    // A floor around the origin with one hole 1e-6 to 1e-2 of its size close to the origin, where
    // floats are far finer than the grid step the triangulator can afford for the whole floor:
    // snapping moves the hole's points, and the nearly straight runs of its sides, which bend
    // either way in floats, may bend the other way on the grid.
    Polygon RandomPolygonWithTinyHole() {
        std::vector<std::vector<glm::dvec2>> rings{Star({0, 0}, UniformInt(8, 40), 7.0, 10.0)};
        const double tiny = std::pow(10.0, Uniform(-6.0, -2.0)) * 10.0;
        const glm::dvec2 center(Uniform(-2.0, 2.0) * tiny, Uniform(-2.0, 2.0) * tiny);
        rings.push_back(UniformInt(0, 3) == 0 ? Star(center, UniformInt(3, 12), 0.3 * tiny, 1.2 * tiny)
                                              : TurnedBox(center, 0.3 * tiny, 1.2 * tiny));
        const double size = std::pow(10.0, Uniform(-2.0, 2.0));
        for (auto& ring : rings) {
            for (glm::dvec2& p : ring) {
                p *= size;
            }
        }
        return ToFloor(rings);
    }

    // A connected set of cells on a grid of uneven quarter-unit steps, grown from one cell; cells
    // meeting only at a corner would pinch the outline, so those plans are drawn again. Enclosed
    // gaps become holes; straight-through points are dropped or kept at random.
    Polygon RandomFloorPlan() {
        for (;;) {
            const int columns = UniformInt(2, 9), rows = UniformInt(2, 9);
            std::vector<double> xs{0.25 * UniformInt(-320, 320)}, zs{0.25 * UniformInt(-320, 320)};
            for (int i = 0; i < columns; ++i) {
                xs.push_back(xs.back() + 0.25 * UniformInt(1, 40));
            }
            for (int j = 0; j < rows; ++j) {
                zs.push_back(zs.back() + 0.25 * UniformInt(1, 40));
            }
            std::vector<std::vector<bool>> in(columns + 2, std::vector<bool>(rows + 2, false));
            auto cell = [&](int i, int j) { return in[i + 1][j + 1]; };
            in[UniformInt(1, columns)][UniformInt(1, rows)] = true;
            const int target = UniformInt(1, columns * rows);
            for (int placed = 1, tries = 0; placed < target && tries < 40 * target; ++tries) {
                const int i = UniformInt(0, columns - 1), j = UniformInt(0, rows - 1);
                if (!cell(i, j) && (cell(i - 1, j) || cell(i + 1, j) || cell(i, j - 1) || cell(i, j + 1))) {
                    in[i + 1][j + 1] = true;
                    ++placed;
                }
            }
            bool pinched = false;
            for (int i = -1; i < columns; ++i) {
                for (int j = -1; j < rows; ++j) {
                    const bool a = cell(i, j), b = cell(i + 1, j), c = cell(i, j + 1), d = cell(i + 1, j + 1);
                    pinched = pinched || (a == d && b == c && a != b);
                }
            }
            if (pinched) {
                continue;
            }
            std::vector<std::vector<glm::dvec2>> rings = TraceCells(in, xs, zs);
            if (UniformInt(0, 2) == 0) {
                const double turn = Uniform(0.0, 2.0 * std::numbers::pi);
                for (auto& ring : rings) {
                    for (glm::dvec2& p : ring) {
                        p = glm::dvec2(std::cos(turn) * p.x - std::sin(turn) * p.y,
                                       std::sin(turn) * p.x + std::cos(turn) * p.y);
                    }
                }
            }
            return ToFloor(rings);
        }
    }

    // The boundary of the cells, each ring with the cells on its left: the outline counter-
    // clockwise, holes clockwise.
    std::vector<std::vector<glm::dvec2>> TraceCells(const std::vector<std::vector<bool>>& in,
                                                    const std::vector<double>& xs,
                                                    const std::vector<double>& zs) {
        using Corner = std::pair<int, int>;
        std::map<Corner, Corner> next;
        for (std::size_t i = 1; i + 1 < in.size(); ++i) {
            for (std::size_t j = 1; j + 1 < in[i].size(); ++j) {
                if (!in[i][j]) {
                    continue;
                }
                const int x = static_cast<int>(i) - 1, z = static_cast<int>(j) - 1;
                if (!in[i][j - 1])
                    next[{x, z}] = {x + 1, z};
                if (!in[i + 1][j])
                    next[{x + 1, z}] = {x + 1, z + 1};
                if (!in[i][j + 1])
                    next[{x + 1, z + 1}] = {x, z + 1};
                if (!in[i - 1][j])
                    next[{x, z + 1}] = {x, z};
            }
        }
        std::vector<std::vector<glm::dvec2>> rings;
        while (!next.empty()) {
            std::vector<Corner> loop;
            for (Corner c = next.begin()->first; next.count(c) > 0;) {
                loop.push_back(c);
                const Corner n = next[c];
                next.erase(c);
                c = n;
            }
            std::vector<glm::dvec2> ring;
            for (std::size_t k = 0; k < loop.size(); ++k) {
                const Corner& p = loop[(k + loop.size() - 1) % loop.size()];
                const Corner& c = loop[k];
                const Corner& n = loop[(k + 1) % loop.size()];
                const bool straight = (p.first == c.first && c.first == n.first) ||
                                      (p.second == c.second && c.second == n.second);
                if (!straight || UniformInt(0, 5) == 0) {
                    ring.emplace_back(xs[c.first], zs[c.second]);
                }
            }
            double twiceArea = 0.0;
            for (std::size_t k = 0; k < ring.size(); ++k) {
                const glm::dvec2& a = ring[k];
                const glm::dvec2& b = ring[(k + 1) % ring.size()];
                twiceArea += a.x * b.y - b.x * a.y;
            }
            if (twiceArea > 0.0) {
                rings.insert(rings.begin(), std::move(ring));  // the outline
            } else {
                rings.push_back(std::move(ring));
            }
        }
        return rings;
    }

    // Rings as floor points (x, 0, z), each wound either way and started anywhere.
    Polygon ToFloor(const std::vector<std::vector<glm::dvec2>>& rings) {
        Polygon polygon;
        for (std::size_t r = 0; r < rings.size(); ++r) {
            std::vector<glm::vec3> ring;
            for (const glm::dvec2& p : rings[r]) {
                ring.emplace_back(static_cast<float>(p.x), 0.0f, static_cast<float>(p.y));
            }
            if (UniformInt(0, 1) == 1) {
                std::reverse(ring.begin(), ring.end());
            }
            std::rotate(ring.begin(), ring.begin() + UniformInt(0, static_cast<int>(ring.size()) - 1),
                        ring.end());
            if (r == 0) {
                polygon.outline = std::move(ring);
            } else {
                polygon.holes.push_back(std::move(ring));
            }
        }
        return polygon;
    }

    template <class Generate>
    void ExpectEveryCaseMeshes(unsigned cases, Generate generate) {
        for (unsigned seed = 1; seed <= cases; ++seed) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed);
            _rng.seed(seed);
            const Polygon polygon = generate();
            const Engine::TriangulationResult result = _triangulator.Triangulate(polygon);
            ASSERT_TRUE(result.ok) << result.error;
            Testing::TriangulationChecks checks(polygon, glm::dvec3(0, 1, 0));
            checks.ExpectTriangleCount(result.mesh);
            checks.ExpectFacingAndNormals(result.mesh);
            checks.ExpectManifoldWithRingEdges(result.mesh);
            checks.ExpectAreaMatches(result.mesh);
            if (HasFailure()) {
                return;
            }
        }
    }

    std::mt19937 _rng;
    Engine::PolygonTriangulator _triangulator;
};

TEST_F(FloorPropertyTest, RandomPolygonsWithHolesMesh) {
    ExpectEveryCaseMeshes(3000, [this] { return RandomPolygon(); });
}

TEST_F(FloorPropertyTest, RandomPolygonsWithTinyHolesMesh) {
    ExpectEveryCaseMeshes(3000, [this] { return RandomPolygonWithTinyHole(); });
}

TEST_F(FloorPropertyTest, RandomRectilinearFloorPlansMesh) {
    ExpectEveryCaseMeshes(3000, [this] { return RandomFloorPlan(); });
}

}  // namespace
