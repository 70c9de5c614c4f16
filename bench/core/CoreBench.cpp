/*
 * Micro-benchmarks of the engine core: object pool churn, per-frame component updates, world
 * positions through a parent chain, and curve evaluation. Each one builds its scene or data before
 * the timed loop. Where allocations are reported, the counter is read after that set-up, so the
 * figure covers the loop and not the preparation.
 */
#include "engine/core/AnimationCurve.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <cstdint>
#include <vector>

namespace {

using Engine::ComponentT;
using Engine::GameObject;
using Engine::Scene;

// The smallest component that takes part in both frame passes. Update changes the angle and
// LateUpdate hands it to DoNotOptimize, so the compiler cannot discard the additions.
class Spinner : public ComponentT<Spinner> {
public:
    float angle = 0.0f;

protected:
    void OnEnable() override { angle = 0.0f; }
    void Update() override { angle += 1.0f; }
    void LateUpdate() override { benchmark::DoNotOptimize(angle); }
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::UpdateAndLateUpdate; }
};

// One spawn and one return of a warm pool: the steady state of a level's object churn.
void Core_ObjectPool_SpawnReturn(benchmark::State& state) {
    Scene templates("templates", Engine::SceneKind::Templates);
    GameObject& original = templates.CreateGameObject("Piece");
    original.AddComponent<Spinner>();
    // The pooled original is a parent with one child, each carrying a Spinner, so a spawn has a
    // small hierarchy to handle rather than a lone object.
    templates.CreateGameObject("Child", &original.Transform()).AddComponent<Spinner>();

    Scene scene("game");
    GameObject& parent = scene.CreateGameObject("Spawner");
    Engine::ObjectPool pool(scene, original);
    pool.Prewarm(64);
    // One full round so every list has grown to its working size.
    std::vector<GameObject*> warm;
    // Takes out as many objects as were prewarmed. The timed loop then has at most one out at a
    // time, far below what this round reached.
    for (int i = 0; i < 64; ++i)
        warm.push_back(&pool.Spawn(&parent.Transform(), {0, 0, 0}, {1, 0, 0, 0}));
    pool.ReturnAll();

    const std::uint64_t before = Bench::AllocationCount();
    float x = 0.0f;
    for (auto _ : state) {
        GameObject& object = pool.Spawn(&parent.Transform(), {x, 0, 0}, {1, 0, 0, 0});
        pool.Return(object);
        x += 1.0f;
    }
    Bench::ReportAllocationsPerOp(state, before);
}
BENCHMARK(Core_ObjectPool_SpawnReturn)->Name("Core/ObjectPool/SpawnReturn");

// Update and LateUpdate over N components: the per-frame cost of the lifecycle.
void Core_Scene_Update(benchmark::State& state) {
    Scene scene("game");
    for (std::int64_t i = 0; i < state.range(0); ++i)
        scene.CreateGameObject("o").AddComponent<Spinner>();
    scene.Update();  // runs the Starts
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        scene.Update();
        scene.LateUpdate();
        // Nothing is destroyed here, so this adds just the cost of a flush with no work, as part
        // of a full frame.
        scene.FlushDestroyed();
    }
    Bench::ReportAllocationsPerOp(state, before);
    // Items are component frames: 1000 iterations over 256 components count as 256000, which makes
    // the rates for the two sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Core_Scene_Update)->Name("Core/Scene/Update")->Arg(256)->Arg(1024);

// World position at the bottom of an 8-deep chain after its root moved (cache invalidated).
void Core_Transform_DeepWorldPosition(benchmark::State& state) {
    Scene scene("game");
    Engine::Transform* t = &scene.CreateGameObject("root").Transform();
    Engine::Transform& root = *t;
    // Each new link becomes the parent of the next, so t ends at the deepest one: the root plus 7
    // links make the 8 levels. The offsets and rotations keep the links' transforms from being
    // identity.
    for (int i = 0; i < 7; ++i) {
        t = &scene.CreateGameObject("link", t).Transform();
        t->SetLocalPosition({1, 0, 0});
        t->SetLocalEulerAngles({0, 10, 0});
    }
    float x = 0.0f;
    for (auto _ : state) {
        // x grows every pass, so the root really moves before the position is read again; without
        // the move, a cached result could be measured instead.
        root.SetLocalPosition({x, 0, 0});
        benchmark::DoNotOptimize(t->Position());
        x += 0.001f;
    }
}
BENCHMARK(Core_Transform_DeepWorldPosition)->Name("Core/Transform/DeepWorldPosition");

void Core_AnimationCurve_Evaluate(benchmark::State& state) {
    std::vector<Engine::Keyframe> keys;
    // Keys at times 0 to 7 with the squares 0 to 49 as values.
    for (int i = 0; i < 8; ++i)
        keys.push_back({static_cast<float>(i), static_cast<float>(i * i), 1, 1});
    const Engine::AnimationCurve curve(keys);
    float t = 0.0f;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        // Steps through the whole curve and starts over once t has passed the last key. One sweep
        // is about 540 evaluations, the last at roughly 7.007, just beyond the final key.
        t = t > 7.0f ? 0.0f : t + 0.013f;
    }
    Bench::ReportAllocationsPerOp(state, before);
}
BENCHMARK(Core_AnimationCurve_Evaluate)->Name("Core/AnimationCurve/Evaluate");

}  // namespace
