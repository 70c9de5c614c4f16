#pragma once

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

// The scene of the physics step benchmarks: N unit boxes 1.5 m apart on a static box floor, kept
// awake. BulletScene steps it with Bullet alone, set up as PhysicsWorld sets Bullet up for those
// bodies, so that a figure through our layer differs from it by our layer's work only.
namespace Bench {

constexpr float StepLength = 0.02f;  // s
constexpr float BoxSpacing = 1.5f;   // m between box centres
constexpr float FloorHalfSize = 40.0f;

// Where box `index` of `count` stands: a square grid centred on the origin, resting on the floor.
glm::vec3 GridPosition(int index, int count);

// Bullet allocates through btAlignedAlloc (malloc), which the operator new counter does not see:
// from start-up on, its allocations are counted too. Still malloc and free, so memory Bullet took
// before the switch is released correctly.
std::uint64_t BulletAllocationCount();
// Heap allocations of every kind since start-up: operator new and Bullet's.
std::uint64_t AllAllocationCount();

// The solver iterations of a default Rigidbody, the contact offset as the processing threshold,
// box margins, friction and restitution averaged from the default material, the bounce threshold,
// the angular drag of a default Rigidbody as Bullet damping, per-body gravity, boxes refreshed for
// moving bodies only, and sleeping turned off by zero thresholds (the bench worlds' settings)
// rather than by a disabled deactivation.
struct BulletScene {
    explicit BulletScene(int count);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void Step() { world.stepSimulation(StepLength, 0, StepLength); }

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

}  // namespace Bench
