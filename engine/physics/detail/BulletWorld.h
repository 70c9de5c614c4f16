#pragma once

#include "engine/physics/PhysicsWorldSettings.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include <memory>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;
struct btBroadphasePair;

namespace Engine::PhysicsDetail {

// Trigger bodies enter the broadphase in this group (everything else in Bullet's default one), so
// that a pair can be told to hold a trigger from its proxies alone. Only such pairs reach the
// interceptor; the group decides nothing about which pairs form (PairRules does).
constexpr int TriggerGroup = btBroadphaseProxy::SensorTrigger;

// Sees each broadphase pair holding a trigger before Bullet's narrowphase does, and may deal with
// it itself.
class IPairInterceptor {
public:
    virtual ~IPairInterceptor() = default;
    // Once per step, after the broadphase has updated its boxes and before the pairs come.
    virtual void BeforePairs(btCollisionDispatcher& dispatcher) = 0;
    // True when the pair was dealt with: Bullet then runs no collision algorithm for it this step.
    virtual bool Intercept(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) = 0;
};

// The Bullet objects of one world, set up for manual fixed steps: broadphase with our pair filter,
// dispatcher, solver, dynamics world. Knows nothing about bodies; Rebuild throws the internal state
// (pair caches, broadphase trees, manifolds) away so that the next run starts like a new world.
class BulletWorld {
public:
    explicit BulletWorld(const PhysicsWorldSettings& settings);
    // Every body must have been removed before.
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& World() { return *_world; }
    const btDiscreteDynamicsWorld& World() const { return *_world; }
    btCollisionDispatcher& Dispatcher();

    // Decides which body pairs the broadphase keeps; kept across Rebuild.
    void SetPairFilter(btOverlapFilterCallback* filter);
    // Gets the pairs of every step first; kept across Rebuild. Null: Bullet does them all.
    void SetPairInterceptor(IPairInterceptor* interceptor);
    void SetGravity(const glm::vec3& gravity);

    // Every body must have been removed before; they can be added again afterwards.
    void Rebuild();

private:
    void Create();
    void Destroy();

    PhysicsWorldSettings _settings;
    class InterceptingDispatcher;

    btOverlapFilterCallback* _filter = nullptr;
    IPairInterceptor* _interceptor = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<InterceptingDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
};

}  // namespace Engine::PhysicsDetail
