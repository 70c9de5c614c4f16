/*
 * Runs the rigid-body simulation of one scene by putting the work of a body store, a Bullet
 * wrapper, a trigger pass and a contact tracker in order. Components find their world through a
 * per-thread list of scene and world pairs, and their add, remove and change calls are passed on
 * to the store. Step moves transforms in, simulates, writes poses back and then delivers
 * callbacks, with _stepping set throughout so that a callback cannot step or reset the world
 * again. Layer changes are only marked when made and applied at the next sync. Raycast asks Bullet
 * and maps the body it hit back to a collider through the store.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyStore.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/TriggerOverlaps.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

using PhysicsDetail::Body;
using PhysicsDetail::BodyKind;
using PhysicsDetail::BodyStore;
using PhysicsDetail::ToBt;
using PhysicsDetail::ToGlm;

// Rays longer than this are cut, to keep Bullet's float arithmetic meaningful.
constexpr float MaxRayLength = 1e6f;

// Both pointers are borrowed. Of compares scene addresses only, so a row has to go before another
// scene can appear at the same address.
struct Attachment {
    const Scene* scene;
    PhysicsWorld* world;
};

// Per thread, like the scenes themselves: a scene and its world live on one thread.
std::vector<Attachment>& Attachments() {
    thread_local std::vector<Attachment> attachments;
    return attachments;
}

// Keeps the missing-world warning to one per scene address. The pointers are compared, never
// dereferenced, so they may outlive their scenes.
std::vector<const Scene*>& ScenesWarnedAbout() {
    thread_local std::vector<const Scene*> scenes;
    return scenes;
}

// Clears `flag` when the scope ends, whatever way it ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : _flag(flag) { _flag = true; }
    ~FlagScope() { _flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& _flag;
};

// Filters what a ray may hit and keeps the shape part and triangle index of the nearest hit. The
// base class does not store these two, and Raycast needs them to tell which collider of a body was
// met.
class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, const BodyStore& bodies, LayerMask mask,
                bool hitTriggers)
        : ClosestRayResultCallback(from, to), _bodies(bodies), _mask(mask), _hitTriggers(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The user index is a valid index into this store only for objects that carry the store as
        // their user pointer.
        if (object->getUserPointer() != &_bodies)
            return false;
        const Body& body = _bodies.BodyAt(object->getUserIndex());
        if (!body.hasShape || (body.kind == BodyKind::Trigger && !_hitTriggers))
            return false;
        return _mask.Contains(body.layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Only closer hits arrive here, so the last one is the nearest.
        part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_shapePart : -1;
        index = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        // The base call lowers m_closestHitFraction, which is what keeps farther hits from
        // arriving afterwards.
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int part = -1;
    int index = -1;

private:
    const BodyStore& _bodies;
    LayerMask _mask;
    bool _hitTriggers;
};

}  // namespace

// The parts are built in order of need: the store takes the Bullet wrapper, and the trigger pass
// and contact tracker take the store. Iterations are raised to at least 1 and a negative contact
// offset becomes 0 before any part sees the settings.
PhysicsWorld::PhysicsWorld(Scene& scene, PhysicsWorldSettings settings)
    : _scene(&scene), _settings(settings), _gravity(settings.gravity) {
    _settings.defaultSolverIterations = std::max(1, _settings.defaultSolverIterations);
    _settings.contactOffset = std::max(0.0f, _settings.contactOffset);
    _bullet = std::make_unique<PhysicsDetail::BulletWorld>(_settings);
    _bodies = std::make_unique<BodyStore>(*this, *_bullet, _layers, _settings, scene.Generations());
    _bullet->SetPairFilter(&_bodies->PairFilter());
    _triggers = std::make_unique<PhysicsDetail::TriggerOverlaps>(*_bodies, _settings);
    _bullet->SetPairInterceptor(_triggers.get());
    _contacts = std::make_unique<PhysicsDetail::ContactTracker>(*_bodies, _settings);
    // The first world keeps the scene. This one has all its parts but adopts nothing, and since
    // _attached stays false its Detach leaves the first world's row alone.
    if (Of(scene) != nullptr) {
        Log::ErrorFormat("scene \"{0}\" already has a physics world; this one stays empty", scene.Name());
        return;
    }
    Attachments().push_back({&scene, this});
    _attached = true;
    AdoptSceneComponents();
}

PhysicsWorld::~PhysicsWorld() {
    Detach();
    // The tracker refers to the store, so its contacts are cleared while the store still exists.
    _contacts->Clear();
    // The store lets go of the components and takes its bodies out of Bullet first.
    _bodies.reset();
    // Bullet must not keep a pointer to the trigger pass once that is freed.
    _bullet->SetPairInterceptor(nullptr);
    _triggers.reset();
    _bullet.reset();
}

void PhysicsWorld::Detach() {
    if (!_attached)
        return;
    auto& attachments = Attachments();
    attachments.erase(std::remove_if(attachments.begin(), attachments.end(),
                                     [this](const Attachment& a) { return a.world == this; }),
                      attachments.end());
    _attached = false;
}

// Testing _attached first means _scene is not read again after detaching, so the world can outlive
// its scene.
void PhysicsWorld::DetachIfSceneCloses() {
    if (_attached && _scene->IsClosing())
        Detach();
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
    for (const Attachment& attachment : Attachments())
        if (attachment.scene == &scene)
            return attachment.world;
    return nullptr;
}

// Returns nullptr when the scene has no world yet; an enabled component is then picked up by
// AdoptSceneComponents once a world is created.
PhysicsWorld* PhysicsWorld::WorldFor(const Component& component) {
    const Scene& scene = component.GameObject().Scene();
    if (PhysicsWorld* world = Of(scene))
        return world;
    auto& warned = ScenesWarnedAbout();
    if (std::find(warned.begin(), warned.end(), &scene) == warned.end()) {
        warned.push_back(&scene);
        Log::WarningFormat("scene \"{0}\" has no physics world: its physics components wait for one",
                           scene.Name());
    }
    return nullptr;
}

void PhysicsWorld::AdoptSceneComponents() {
    if (!_scene->RunsLifecycle())
        return;
    std::vector<Rigidbody*> rigidbodies;
    std::vector<Collider*> colliders;
    for (GameObject* root : _scene->RootObjects()) {
        if (root->IsDestroyed())
            continue;
        // Rigidbodies of a root join before its colliders, so the body a collider belongs to is
        // already in the store when the collider is added.
        root->GetComponentsInChildren(rigidbodies);
        for (Rigidbody* rigidbody : rigidbodies)
            if (rigidbody->IsActiveAndEnabled())
                _bodies->AddRigidbody(*rigidbody);
        root->GetComponentsInChildren(colliders);
        for (Collider* collider : colliders)
            if (collider->IsActiveAndEnabled())
                _bodies->AddCollider(*collider);
    }
}

void PhysicsWorld::Step(float dt) {
    if (_stepping) {
        Log::Error("PhysicsWorld::Step was called from a physics callback; ignored");
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths;
    // isfinite refuses infinity. A refused step does not raise the step count.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        Log::WarningFormat("a physics step of {0} s was ignored: the length must be positive", dt);
        return;
    }
    FlagScope stepping(_stepping);
    ++_stepCount;
    _bodies->SetStep(_stepCount);

    SyncTransforms();
    _bodies->PrepareStep(dt, _bullet->World().getSolverInfo());
    _triggers->BeginStep();
    // With 0 substeps Bullet advances by exactly dt in one go, instead of collecting time and
    // interpolating.
    _bullet->World().stepSimulation(dt, 0, dt);
    // Poses are written before contacts are delivered, so callbacks see the transforms of this
    // step.
    _bodies->WriteBackPoses();
    _contacts->Collect(_bullet->Dispatcher(), *_triggers);
    _contacts->Diff();
    _contacts->Deliver();
    _bodies->FinishStep();
}

void PhysicsWorld::SyncTransforms() {
    // Bullet asks the pair filter when a pair forms, so bodies are reinserted to make pairs that
    // already exist obey the new matrix.
    if (_layersChanged) {
        _bodies->MarkAllForReinsert();
        _layersChanged = false;
    }
    _bodies->Sync();
}

void PhysicsWorld::Reset() {
    if (_stepping) {
        Log::Error("PhysicsWorld::Reset was called from a physics callback; ignored");
        return;
    }
    // Bodies leave before Bullet's structures are rebuilt and return afterwards; the final sync
    // brings in whatever was still pending.
    _bodies->RemoveAllFromWorld();
    _bullet->Rebuild();
    _bodies->AddAllToWorld();
    _bodies->Sync();
}

// Settings() keeps the gravity the world was created with; only Gravity() follows later changes.
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _bullet->SetGravity(gravity);
    _bodies->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= LayerRegistry::LayerCount || b < 0 || b >= LayerRegistry::LayerCount) {
        Log::WarningFormat("layer collision {0}/{1} ignored: layers are 0..31", a, b);
        return;
    }
    // Setting the value a pair already has costs nothing; otherwise the next sync would reinsert
    // every body for no change.
    if (_layers.Get(a, b) == collide)
        return;
    _layers.Set(a, b, collide);
    _layersChanged = true;
}

void PhysicsWorld::SetLayerCollision(std::string_view a, std::string_view b, bool collide) {
    const LayerRegistry& registry = LayerRegistry::Shared();
    const int layerA = registry.NameToLayer(a);
    const int layerB = registry.NameToLayer(b);
    if (layerA < 0 || layerB < 0) {
        Log::WarningFormat("layer collision \"{0}\"/\"{1}\" ignored: unknown layer \"{2}\"", a, b,
                           layerA < 0 ? a : b);
        return;
    }
    SetLayerCollision(layerA, layerB, collide);
}

// Writes to hit only when it returns true; on every failure the caller's value is left as it was.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask layerMask, RaycastHit& hit, bool hitTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length))
        return false;
    // An infinite maxDistance is accepted and becomes MaxRayLength.
    const float distance = std::min(maxDistance, MaxRayLength);
    // The length of direction has no effect on the reach: (0, 0, 2) with maxDistance 50 ends 50
    // along z, not 100.
    const glm::vec3 unit = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * distance);
    RayCallback callback(from, to, *_bodies, layerMask, hitTriggers);
    _bullet->World().rayTest(from, to, callback);
    if (!callback.hasHit() || callback.m_collisionObject == nullptr)
        return false;
    const int body = callback.m_collisionObject->getUserIndex();
    // A body can hold several colliders, so the body index alone is not enough; part and index are
    // -1 when Bullet gave no shape info.
    const int slot = _bodies->SlotForPoint(body, callback.part, callback.index);
    if (slot < 0 || _bodies->Slot(slot).collider == nullptr)
        return false;
    hit.collider = _bodies->Slot(slot).collider;
    hit.rigidbody = _bodies->Slot(slot).rigidbody;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction runs from 0 at the origin to 1 at the end of the cut ray: 0.2 of a 50 long ray
    // is a distance of 10.
    hit.distance = callback.m_closestHitFraction * distance;
    return true;
}

std::size_t PhysicsWorld::BodyCount() const {
    return _bodies->LiveBodyCount();
}

std::size_t PhysicsWorld::ContactPairCount() const {
    return _contacts->PairCount();
}

// Reads the same solver info that Step hands to PrepareStep.
int PhysicsWorld::SolverIterationsOfLastStep() const {
    return _bullet->World().getSolverInfo().m_numIterations;
}

// ---- Component hooks ----

void PhysicsWorld::AddCollider(Collider& collider) {
    _bodies->AddCollider(collider);
}
// Removal is where the world notices that its scene is closing: it detaches first, then lets the
// component go as usual. ForgetCollider makes no such check.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    DetachIfSceneCloses();
    _bodies->RemoveCollider(collider);
}
void PhysicsWorld::ForgetCollider(Collider& collider) {
    _bodies->ForgetCollider(collider);
}
void PhysicsWorld::ColliderChanged(Collider& collider) {
    _bodies->ColliderChanged(collider);
}
Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider& collider) const {
    return _bodies->AttachedRigidbody(collider);
}
void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    _bodies->AddRigidbody(rigidbody);
}
// Checks for a closing scene as RemoveCollider does, since either kind of component may be the
// first to leave.
void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    DetachIfSceneCloses();
    _bodies->RemoveRigidbody(rigidbody);
}
void PhysicsWorld::ForgetRigidbody(Rigidbody& rigidbody) {
    _bodies->ForgetRigidbody(rigidbody);
}

}  // namespace Engine
