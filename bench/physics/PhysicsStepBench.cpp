// One physics step of N boxes resting on a static floor, in Bullet alone and through our layer
// (components, transform sync and write-back, the contact diff, a listener on every box). The
// boxes are kept awake so that both measure the simulation, not sleeping bodies, and Bullet alone
// is set up as our world sets it up, so that the difference is our layer's work.

#include "support/AllocationCounter.h"
#include "support/BulletScene.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using Bench::AllAllocationCount;
using Bench::StepLength;
constexpr int WarmUpSteps = 100;

void ReportAllocationsPerStep(benchmark::State& state, std::uint64_t before) {
    const auto iterations = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["allocs_per_step"] = static_cast<double>(AllAllocationCount() - before) / iterations;
}

// ---- Bullet alone ----

void BulletStep(benchmark::State& state) {
    Bench::BulletScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < WarmUpSteps; ++i)
        scene.Step();
    const std::uint64_t before = AllAllocationCount();
    for (auto _ : state)
        scene.Step();
    ReportAllocationsPerStep(state, before);
}

// ---- Through our layer ----

class ContactCounter : public Engine::ComponentT<ContactCounter>, public Engine::ICollisionStayListener {
public:
    explicit ContactCounter(std::uint64_t* events) : _events(events) {}
    void OnCollisionEnter(const Engine::Collision&) override { ++*_events; }
    void OnCollisionStay(const Engine::Collision&) override { ++*_events; }
    void OnCollisionExit(const Engine::Collision&) override { ++*_events; }

private:
    std::uint64_t* _events;
};

void PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::Scene scene("Bench");
    Engine::PhysicsWorldSettings settings;
    settings.sleepLinearVelocity = 0.0f;  // kept awake, like the Bullet-only scene
    settings.sleepAngularVelocity = 0.0f;
    Engine::PhysicsWorld world(scene, settings);
    std::uint64_t events = 0;

    Engine::GameObject& floor = scene.CreateGameObject("Floor");
    floor.Transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>(
        glm::vec3(2.0f * Bench::FloorHalfSize, 1.0f, 2.0f * Bench::FloorHalfSize));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& box = scene.CreateGameObject("Box");
        box.Transform().SetPosition(Bench::GridPosition(i, count));
        box.AddComponent<Engine::Rigidbody>();
        box.AddComponent<Engine::BoxCollider>();
        box.AddComponent<ContactCounter>(&events);
    }
    for (int i = 0; i < WarmUpSteps; ++i)
        world.Step(StepLength);
    events = 0;
    const std::uint64_t before = AllAllocationCount();
    for (auto _ : state)
        world.Step(StepLength);
    ReportAllocationsPerStep(state, before);
    state.counters["callbacks_per_step"] =
        static_cast<double>(events) / static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
}

BENCHMARK(BulletStep)->Name("Bullet/Step")->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStep)->Name("Physics/Step")->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
