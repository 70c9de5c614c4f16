// One physics step of N boxes resting on a static floor, in Bullet alone and through our layer
// (components, transform sync and write-back, the contact diff, a listener on every box). The
// boxes are kept awake so that both measure the simulation, not sleeping bodies, and Bullet alone
// is set up as our world sets it up, so that the difference is our layer's work.

#include "support/AllocationCounter.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Damping.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodySettings.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr float StepLength = 0.02f;  // s
constexpr int WarmUpSteps = 100;
constexpr float Spacing = 1.5f;  // m between box centres
constexpr float FloorHalfSize = 40.0f;

// Bullet allocates through btAlignedAlloc (malloc), which the operator new counter does not see;
// these count its allocations too. Still malloc and free, so memory Bullet took before the switch is
// released correctly.
std::atomic<std::uint64_t> g_bulletAllocations{0};
void* CountedBulletAlloc(std::size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedBulletFree(void* memory) {
    std::free(memory);
}
const bool g_bulletAllocationsCounted = [] {
    btAlignedAllocSetCustom(&CountedBulletAlloc, &CountedBulletFree);
    return true;
}();

std::uint64_t AllAllocations() {
    return Bench::AllocationCount() + g_bulletAllocations.load(std::memory_order_relaxed);
}

void ReportAllocationsPerStep(benchmark::State& state, std::uint64_t before) {
    const auto iterations = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["allocs_per_step"] = static_cast<double>(AllAllocations() - before) / iterations;
}

glm::vec3 GridPosition(int index, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float origin = -0.5f * Spacing * static_cast<float>(side - 1);
    return {origin + Spacing * static_cast<float>(index % side), 0.5f,
            origin + Spacing * static_cast<float>(index / side)};
}

// ---- Bullet alone ----

// Bullet configured as PhysicsWorld configures it for these bodies, so that the two figures differ
// by our layer's work only: the solver iterations of a default Rigidbody, the contact offset as
// the processing threshold, box margins, friction and restitution averaged from the default
// material, the bounce threshold, the angular drag of a default Rigidbody as Bullet damping,
// per-body gravity, boxes refreshed for moving bodies only, and sleeping turned off by zero
// thresholds (the bench world's settings) rather than by a disabled deactivation.
const Engine::PhysicsWorldSettings g_worldDefaults;
const Engine::RigidbodySettings g_bodyDefaults;
const Engine::PhysicMaterial g_materialDefaults;
constexpr float BulletMargin = 0.04f;  // m: our margin for boxes at least 0.2 m thick

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

struct BulletScene {
    explicit BulletScene(int count) {
        gDeactivationTime = Engine::PhysicsWorld::SleepDelay;
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
        const btVector3 gravity(0.0f, -9.81f, 0.0f);
        world.setGravity(gravity);
        world.setForceUpdateAllAabbs(false);
        btContactSolverInfo& info = world.getSolverInfo();
        info.m_numIterations = g_bodyDefaults.solverIterations;
        info.m_restitutionVelocityThreshold = g_worldDefaults.bounceThreshold;
        floorShape.setMargin(BulletMargin);
        boxShape.setMargin(BulletMargin);

        btRigidBody::btRigidBodyConstructionInfo floorInfo(0.0f, nullptr, &floorShape);
        floor = std::make_unique<btRigidBody>(floorInfo);
        Configure(*floor);
        floor->setCollisionFlags(floor->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
        floor->setInterpolationWorldTransform(floor->getWorldTransform());
        world.addRigidBody(floor.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);

        const Engine::PhysicsDetail::StepDamping angular =
            Engine::PhysicsDetail::ConvertDamping(g_bodyDefaults.angularDrag, StepLength);
        btVector3 inertia;
        boxShape.calculateLocalInertia(g_bodyDefaults.mass, inertia);
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(g_bodyDefaults.mass, nullptr, &boxShape, inertia);
            auto& box = boxes.emplace_back(std::make_unique<btRigidBody>(info));
            Configure(*box);
            box->setDamping(0.0f, angular.bulletDamping);
            box->setGravity(gravity);
            const glm::vec3 at = GridPosition(i, count);
            box->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            box->setInterpolationWorldTransform(box->getWorldTransform());
            world.addRigidBody(box.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    }
    ~BulletScene() {
        for (auto& box : boxes)
            world.removeRigidBody(box.get());
        world.removeRigidBody(floor.get());
    }

    static void Configure(btRigidBody& body) {
        body.setSleepingThresholds(0.0f, 0.0f);
        body.setContactProcessingThreshold(g_worldDefaults.contactOffset);
        body.setFriction(g_materialDefaults.friction);
        body.setRestitution(g_materialDefaults.bounciness);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape floorShape{btVector3(FloorHalfSize, 0.5f, FloorHalfSize)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btRigidBody> floor;
    std::vector<std::unique_ptr<btRigidBody>> boxes;
};

void BulletStep(benchmark::State& state) {
    BulletScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < WarmUpSteps; ++i)
        scene.world.stepSimulation(StepLength, 0, StepLength);
    const std::uint64_t before = AllAllocations();
    for (auto _ : state)
        scene.world.stepSimulation(StepLength, 0, StepLength);
    ReportAllocationsPerStep(state, before);
}

// ---- Through our layer ----

class ContactCounter : public Engine::ComponentT<ContactCounter>, public Engine::ICollisionListener {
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
    floor.AddComponent<Engine::BoxCollider>(glm::vec3(2.0f * FloorHalfSize, 1.0f, 2.0f * FloorHalfSize));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& box = scene.CreateGameObject("Box");
        box.Transform().SetPosition(GridPosition(i, count));
        box.AddComponent<Engine::Rigidbody>();
        box.AddComponent<Engine::BoxCollider>();
        box.AddComponent<ContactCounter>(&events);
    }
    for (int i = 0; i < WarmUpSteps; ++i)
        world.Step(StepLength);
    events = 0;
    const std::uint64_t before = AllAllocations();
    for (auto _ : state)
        world.Step(StepLength);
    ReportAllocationsPerStep(state, before);
    state.counters["callbacks_per_step"] =
        static_cast<double>(events) / static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
}

BENCHMARK(BulletStep)->Name("Bullet/Step")->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStep)->Name("Physics/Step")->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
