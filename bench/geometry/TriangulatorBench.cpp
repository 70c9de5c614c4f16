/*
 * Times triangulation of polygons with holes, once with a star-shaped floor and once with a large
 * rectangle around such a star. Each benchmark builds its polygon once and tries it before the
 * loop, so a refused polygon ends in an error and not in a misleadingly short time. The trial and
 * the timed passes share one triangulator.
 */
#include "engine/geometry/PolygonTriangulator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Puts the points on the y = 0 plane, alternating between the two radii. Four points with radii 8
// and 10 give (10, 0), (0, 8), (-10, 0) and (0, -8) in x and z. Use an even count: with an odd one
// the last and first points would both be outer.
std::vector<glm::vec3> Star(glm::vec2 center, int count, float inner, float outer) {
    std::vector<glm::vec3> ring;
    for (int i = 0; i < count; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        const float radius = i % 2 == 0 ? outer : inner;
        ring.emplace_back(center.x + radius * std::cos(angle), 0.0f, center.y + radius * std::sin(angle));
    }
    return ring;
}

// A floor of `points` outline points with two small holes, meshed by a reused triangulator.
void BM_TriangulateFloor(benchmark::State& state) {
    const auto points = static_cast<int>(state.range(0));
    // The holes span x from -4 to -2 and from 2 to 4, so they stay apart and inside even the
    // four-point outline.
    const Engine::Polygon floor{
        Star({0, 0}, points, 8.0f, 10.0f), {Star({-3, 0}, 6, 0.5f, 1.0f), Star({3, 0}, 6, 0.5f, 1.0f)}, {}};
    Engine::PolygonTriangulator triangulator;
    if (!triangulator.Triangulate(floor).ok) {
        state.SkipWithError("the polygon was refused");
        return;
    }
    for (auto _ : state) {
        Engine::TriangulationResult result = triangulator.Triangulate(floor);
        benchmark::DoNotOptimize(result.mesh.indices.data());
    }
    // The fitted N is the outline's point count; the twelve hole points are the same in each run
    // and are left out.
    state.SetComplexityN(points);
}
BENCHMARK(BM_TriangulateFloor)->Arg(4)->Arg(16)->Arg(64)->Arg(200)->Arg(1000)->Complexity();

// The ground around a platform: the fixed 200 x 400 rectangle with the floor as its hole.
void BM_TriangulateOuterGround(benchmark::State& state) {
    const Engine::Polygon ground{{{-100, 0, -200}, {-100, 0, 200}, {100, 0, 200}, {100, 0, -200}},
                                 {Star({0, 0}, static_cast<int>(state.range(0)), 8.0f, 10.0f)},
                                 {}};
    Engine::PolygonTriangulator triangulator;
    if (!triangulator.Triangulate(ground).ok) {
        state.SkipWithError("the polygon was refused");
        return;
    }
    for (auto _ : state) {
        Engine::TriangulationResult result = triangulator.Triangulate(ground);
        benchmark::DoNotOptimize(result.mesh.indices.data());
    }
}
BENCHMARK(BM_TriangulateOuterGround)->Arg(16)->Arg(200);

}  // namespace
