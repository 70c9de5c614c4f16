#include "engine/physics/detail/BulletWorld.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldPose.h"

#include <btBulletDynamicsCommon.h>

namespace Engine::PhysicsDetail {
namespace {

// Where two surfaces touch, each material property is the average of the two.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction 0.2 against 0.6 gives 0.4; Bullet's default rule would multiply them to 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

// Bullet's dispatcher, asking the interceptor about each pair before running the narrowphase.
class BulletWorld::InterceptingDispatcher : public btCollisionDispatcher {
public:
    explicit InterceptingDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {
        // Bullet takes a plain function pointer here, so Near is static and gets back to the
        // interceptor by casting the dispatcher it is passed.
        setNearCallback(&Near);
    }
    IPairInterceptor* interceptor = nullptr;

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        if (interceptor != nullptr)
            interceptor->BeforePairs(*this);
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    }

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                     const btDispatcherInfo& info) {
        IPairInterceptor* interceptor = static_cast<InterceptingDispatcher&>(dispatcher).interceptor;
        // Most pairs hold no trigger: told from the proxies Bullet reads next anyway.
        const int groups = pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup;
        if ((groups & TriggerGroup) != 0 && interceptor != nullptr &&
            interceptor->Intercept(pair, dispatcher))
            return;
        defaultNearCallback(pair, dispatcher, info);
    }
};

BulletWorld::BulletWorld(const PhysicsWorldSettings& settings) : _settings(settings) {
    // Process-wide in Bullet and the same for every world: set once, so that worlds built on
    // several threads never write them while another steps.
    static const bool globalsSet = [] {
        gDeactivationTime = PhysicsWorld::SleepDelay;
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
        return true;
    }();
    (void)globalsSet;
    Create();
}

BulletWorld::~BulletWorld() {
    Destroy();
}

void BulletWorld::SetPairFilter(btOverlapFilterCallback* filter) {
    _filter = filter;
    // Bullet asks the filter when a pair is about to form; pairs already in the cache are not
    // tested again by this call.
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter);
}

void BulletWorld::SetPairInterceptor(IPairInterceptor* interceptor) {
    _interceptor = interceptor;
    _dispatcher->interceptor = interceptor;
}

btCollisionDispatcher& BulletWorld::Dispatcher() {
    return *_dispatcher;
}

void BulletWorld::SetGravity(const glm::vec3& gravity) {
    // Updates this object's own copy, so a Rebuild starts with the latest gravity and not the
    // constructor's.
    _settings.gravity = gravity;
    _world->setGravity(ToBt(gravity));
}

void BulletWorld::Rebuild() {
    Destroy();
    Create();
}

void BulletWorld::Create() {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<InterceptingDispatcher>(_configuration.get());
    // A new dispatcher starts with a null interceptor, so without this line a Rebuild would
    // silently send trigger pairs to Bullet.
    _dispatcher->interceptor = _interceptor;
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter);
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _world->setGravity(ToBt(_settings.gravity));
    // Only moving objects need their boxes refreshed; the store refreshes a static one it moves.
    _world->setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = _world->getSolverInfo();
    info.m_numIterations = _settings.defaultSolverIterations;
    info.m_restitutionVelocityThreshold = _settings.bounceThreshold;
}

void BulletWorld::Destroy() {
    // Reverse order of creation: the world holds raw pointers to the solver, broadphase and
    // dispatcher, and its destructor may still use them.
    _world.reset();
    _solver.reset();
    _broadphase.reset();
    _dispatcher.reset();
    _configuration.reset();
}

}  // namespace Engine::PhysicsDetail
