/*
 * Builds random floor polygons from numbered seeds and requires that each one triangulates and
 * passes the shared mesh checks. Every round reseeds the generator, builds a polygon with up to
 * three holes, varies it with Shuffle and hands it to ExpectSound. The builders must keep outlines
 * simple and holes inside and apart, because a refused polygon counts as a failure here. All
 * random draws come from one generator, so adding or reordering a draw changes what the later
 * draws of the same seed give.
 */
#include "engine/geometry/PolygonTriangulator.h"

#include "engine/geometry/TriangulationChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Engine::Polygon;

// Seeded random floors: star-shaped outlines with float coordinates, and notched rectilinear
// outlines on an integer grid (straight runs, cocircular quadruples), each with 0-3 holes.
class GeneratedPolygonTest : public ::testing::Test {
protected:
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(_rng); }
    int UniformInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_rng); }

    // Places the points at y = 0 in order of angle, each with its own radius. Neighbouring angles
    // differ by 0.2 to 1.8 spacings, so they never swap or coincide: with 8 points the spacing is
    // 45 degrees and the gaps run from 9 to 81.
    std::vector<glm::vec3> Star(glm::vec2 center, int count, float minRadius, float maxRadius) {
        // Jitter below half the spacing keeps the angles in order, so the star stays simple.
        const float spacing = 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
        const float phase = Uniform(0.0f, spacing);
        std::vector<glm::vec3> ring;
        for (int i = 0; i < count; ++i) {
            const float angle = phase + spacing * (static_cast<float>(i) + Uniform(-0.4f, 0.4f));
            const float radius = Uniform(minRadius, maxRadius);
            ring.emplace_back(center.x + radius * std::cos(angle), 0.0f, center.y + radius * std::sin(angle));
        }
        return ring;
    }

    // Outline radii of at least 7 with gaps under 81 degrees keep every edge beyond 5.3 from the
    // centre; holes stay within 4.7 of it and 2.6 apart from each other.
    Polygon RandomStar(int holeCount) {
        Polygon polygon{Star({0, 0}, UniformInt(8, 60), 7.0f, 10.0f), {}, {}};
        std::vector<glm::vec2> centers;
        // The attempt limit ends the search when no room is left, so holeCount is an upper bound
        // and the polygon may get fewer holes.
        for (int attempt = 0; attempt < 50 && static_cast<int>(centers.size()) < holeCount; ++attempt) {
            const float angle = Uniform(0.0f, 2.0f * std::numbers::pi_v<float>);
            const glm::vec2 center = Uniform(0.0f, 3.5f) * glm::vec2(std::cos(angle), std::sin(angle));
            // The first centre always passes, since all_of is true for an empty list. Holes reach
            // at most 1.2 from their centres, so centres more than 2.6 apart leave over 0.2
            // between two holes.
            if (std::all_of(centers.begin(), centers.end(),
                            [&](glm::vec2 other) { return glm::length(center - other) > 2.6f; })) {
                centers.push_back(center);
                polygon.holes.push_back(Star(center, UniformInt(3, 8), 0.4f, 1.2f));
            }
        }
        return polygon;
    }

    // A 40 x 30 rectangle with up to four notches up from the bottom and down from the top (at
    // most 9 deep), holes in the free band between z = 12 and 16.
    Polygon RandomNotched(int holeCount) {
        constexpr int width = 40, height = 30;
        // Draws 0 to 4 pairs of distinct x values from 1 to 39, sorted so that each pair is the
        // left and right side of one notch. For example 3, 7, 12, 20 gives notches from 3 to 7 and
        // from 12 to 20. Distinct values keep notches at least 1 wide and 1 apart, and clear of
        // the corners.
        auto notchEdges = [&] {
            std::vector<int> xs(width - 1);
            for (int i = 0; i < width - 1; ++i) {
                xs[i] = i + 1;
            }
            std::shuffle(xs.begin(), xs.end(), _rng);
            // The count must stay even: the loops below read two entries per step, and the one
            // counting down ends only by hitting 0 exactly.
            xs.resize(2 * static_cast<std::size_t>(UniformInt(0, 4)));
            std::sort(xs.begin(), xs.end());
            return xs;
        };
        std::vector<glm::vec3> outline{{0, 0, 0}};
        const std::vector<int> bottom = notchEdges();
        for (std::size_t i = 0; i < bottom.size(); i += 2) {
            const auto depth = static_cast<float>(UniformInt(1, 9));
            const auto x1 = static_cast<float>(bottom[i]), x2 = static_cast<float>(bottom[i + 1]);
            outline.insert(outline.end(), {{x1, 0, 0}, {x1, 0, depth}, {x2, 0, depth}, {x2, 0, 0}});
        }
        outline.push_back({width, 0, 0});
        if (UniformInt(0, 1) == 1) {
            outline.push_back({width, 0, height / 2});  // a straight-through point
        }
        outline.push_back({width, 0, height});
        const std::vector<int> top = notchEdges();
        // The outline is now on its way back from x = 40 to x = 0, so the pairs are taken last to
        // first and each right side comes before its left side.
        for (std::size_t i = top.size(); i > 0; i -= 2) {
            // Here depth is the z of the notch's end, 21 to 29, which stays clear of the holes'
            // highest z of 16.
            const auto depth = static_cast<float>(height - UniformInt(1, 9));
            const auto x1 = static_cast<float>(top[i - 2]), x2 = static_cast<float>(top[i - 1]);
            outline.insert(outline.end(), {{x2, 0, height}, {x2, 0, depth}, {x1, 0, depth}, {x1, 0, height}});
        }
        outline.push_back({0, 0, height});

        Polygon polygon{outline, {}, {}};
        std::vector<int> slots{0, 1, 2, 3, 4};
        std::shuffle(slots.begin(), slots.end(), _rng);
        for (int h = 0; h < holeCount; ++h) {
            // Each slot is 8 wide and starts its hole at x = 2, 10, 18, 26 or 34. With sizes up to
            // 4, holes stay at least 4 apart and end by x = 38. The five slots also cap holeCount
            // at 5.
            const auto x = static_cast<float>(8 * slots[h] + 2);
            const auto size = static_cast<float>(UniformInt(2, 4));
            if (UniformInt(0, 1) == 0) {
                polygon.holes.push_back(
                    {{x, 0, 12}, {x + size, 0, 12}, {x + size, 0, 12 + size}, {x, 0, 12 + size}});
            } else {
                polygon.holes.push_back({{x, 0, 12}, {x + size, 0, 12}, {x, 0, 12 + size}});
            }
        }
        return polygon;
    }

    // Either winding per ring, and a turn about the vertical plus a shift, which keep it a floor.
    void Shuffle(Polygon& polygon) {
        auto maybeReverse = [&](std::vector<glm::vec3>& ring) {
            if (UniformInt(0, 1) == 1) {
                std::reverse(ring.begin(), ring.end());
            }
            // Starting the ring at another point leaves its shape alone but changes the point
            // numbers, so results cannot lean on where a ring begins.
            std::rotate(ring.begin(), ring.begin() + UniformInt(0, static_cast<int>(ring.size()) - 1),
                        ring.end());
        };
        maybeReverse(polygon.outline);
        for (auto& hole : polygon.holes) {
            maybeReverse(hole);
        }
        // One polygon in three on average skips the turn. The others get rounded coordinates, so
        // straight runs and cocircular points of the grid may then hold only approximately.
        if (UniformInt(0, 2) == 0) {
            return;  // keep the exact grid
        }
        const float angle = Uniform(0.0f, 6.28f);
        const glm::vec3 shift(Uniform(-50, 50), 0.0f, Uniform(-50, 50));
        auto move = [&](std::vector<glm::vec3>& ring) {
            for (glm::vec3& p : ring) {
                p = glm::vec3(std::cos(angle) * p.x - std::sin(angle) * p.z, 0.0f,
                              std::sin(angle) * p.x + std::cos(angle) * p.z) +
                    shift;
            }
        };
        move(polygon.outline);
        for (auto& hole : polygon.holes) {
            move(hole);
        }
    }

    // The expected normal is +Y whatever the windings Shuffle chose. The assertion comes first
    // because a refused polygon has no mesh to check, and it leaves only this function, so callers
    // have to test for a fatal failure themselves.
    void ExpectSound(const Polygon& polygon) {
        const Engine::TriangulationResult result = _triangulator.Triangulate(polygon);
        ASSERT_TRUE(result.ok) << result.error;
        Testing::TriangulationChecks(polygon, glm::dvec3(0, 1, 0)).ExpectAll(result.mesh);
    }

    std::mt19937 _rng;
    // Reused for all polygons of one test, so state left over from an earlier polygon would have a
    // chance to show.
    Engine::PolygonTriangulator _triangulator;
};

TEST_F(GeneratedPolygonTest, StarShapedOutlinesWithHoles) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        _rng.seed(seed);
        // The remainder cycles the requested hole count: seed 1 asks for one hole, seed 3 for
        // three and seed 4 for none.
        Polygon polygon = RandomStar(static_cast<int>(seed % 4));
        Shuffle(polygon);
        ExpectSound(polygon);
        // Stops at the first refused polygon instead of repeating the failure for the remaining
        // seeds; the trace above names the seed to rerun.
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST_F(GeneratedPolygonTest, NotchedOutlinesWithHoles) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        _rng.seed(seed);
        Polygon polygon = RandomNotched(static_cast<int>(seed % 4));
        Shuffle(polygon);
        ExpectSound(polygon);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
