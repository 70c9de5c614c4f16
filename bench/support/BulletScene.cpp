/*
 * Builds a Bullet-only world of boxes on a static floor, using the engine's default settings, and
 * counts the memory Bullet requests. The allocation hook goes in during static initialisation,
 * ahead of any scene built in main. The constructor sets Bullet's global callbacks and the solver
 * first, then places each body before adding it to the world. The world holds plain pointers to
 * bodies that the scene owns, so the destructor takes them out again.
 */
#include "support/BulletScene.h"

#include "support/AllocationCounter.h"

#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodySettings.h"
#include "engine/physics/detail/Damping.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace Bench {
namespace {

std::atomic<std::uint64_t> g_bulletAllocations{0};
void* CountedBulletAlloc(std::size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedBulletFree(void* memory) {
    std::free(memory);
}
// The variable exists only so that its initialiser runs at start-up. The counter above is
// constant-initialised, so it is ready by then.
const bool g_bulletAllocationsCounted = [] {
    btAlignedAllocSetCustom(&CountedBulletAlloc, &CountedBulletFree);
    return true;
}();

const Engine::PhysicsWorldSettings g_worldDefaults;
const Engine::RigidbodySettings g_bodyDefaults;
const Engine::PhysicMaterial g_materialDefaults;
constexpr float BulletMargin = 0.04f;  // m: our margin for boxes at least 0.2 m thick

// Bullet multiplies the two values by default: 0.6 and 0.2 would give 0.12, while the average
// gives 0.4.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

void Configure(btRigidBody& body) {
    // Bullet counts a body as resting only while its speed is strictly below the threshold, so
    // with zero even a motionless box stays awake.
    body.setSleepingThresholds(0.0f, 0.0f);
    body.setContactProcessingThreshold(g_worldDefaults.contactOffset);
    body.setFriction(g_materialDefaults.friction);
    body.setRestitution(g_materialDefaults.bounciness);
}

}  // namespace

// Needs a count of at least 1, because side is used as a divisor. For count 10, side is 4 and
// origin is -2.25, so index 5 lands in column 1, row 1, at x = z = -0.75. The last row may be
// partly filled.
glm::vec3 GridPosition(int index, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float origin = -0.5f * BoxSpacing * static_cast<float>(side - 1);
    return {origin + BoxSpacing * static_cast<float>(index % side), 0.5f,
            origin + BoxSpacing * static_cast<float>(index / side)};
}

std::uint64_t BulletAllocationCount() {
    return g_bulletAllocations.load(std::memory_order_relaxed);
}

// The two counters do not overlap: Bullet's hook calls malloc directly, not operator new.
std::uint64_t AllAllocationCount() {
    return AllocationCount() + BulletAllocationCount();
}

BulletScene::BulletScene(int count) {
    // These three are Bullet globals: they affect every Bullet world in the process and stay set
    // after this scene ends.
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
    // With a half height of 0.5 the floor's top lies at y = 0, where the boxes' undersides start.
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
    floor->setInterpolationWorldTransform(floor->getWorldTransform());
    world.addRigidBody(floor.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);

    const Engine::PhysicsDetail::StepDamping angular =
        Engine::PhysicsDetail::ConvertDamping(g_bodyDefaults.angularDrag, StepLength);
    btVector3 inertia;
    // One result serves all boxes, since they share shape and mass; a unit cube gives mass / 6 on
    // each axis.
    boxShape.calculateLocalInertia(g_bodyDefaults.mass, inertia);
    for (int i = 0; i < count; ++i) {
        btRigidBody::btRigidBodyConstructionInfo bodyInfo(g_bodyDefaults.mass, nullptr, &boxShape, inertia);
        // The vector may grow and move its pointers, but the bodies stay put, so the world's
        // pointers to them remain valid.
        auto& box = boxes.emplace_back(std::make_unique<btRigidBody>(bodyInfo));
        Configure(*box);
        box->setDamping(0.0f, angular.bulletDamping);
        box->setGravity(gravity);
        const glm::vec3 at = GridPosition(i, count);
        box->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        box->setInterpolationWorldTransform(box->getWorldTransform());
        // Added after placement, because the broadphase takes the body's bounds from its transform
        // at this point.
        world.addRigidBody(box.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
}

// Members are destroyed in reverse order, so the bodies go before the world, whose own destructor
// would otherwise walk over freed bodies.
BulletScene::~BulletScene() {
    for (auto& box : boxes)
        world.removeRigidBody(box.get());
    world.removeRigidBody(floor.get());
}

}  // namespace Bench
