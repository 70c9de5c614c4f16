#pragma once

#include "engine/core/SceneGenerations.h"
#include "engine/physics/detail/BodyBuilder.h"
#include "engine/physics/detail/BodyMotion.h"
#include "engine/physics/detail/BodyRecords.h"
#include "engine/physics/detail/PairRules.h"
#include "engine/physics/detail/WorldPose.h"

#include <LinearMath/btTransform.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;
class btRigidBody;
struct btContactSolverInfo;
class btManifoldPoint;

namespace Engine {
class Collider;
class GameObject;
class LayerCollisionMatrix;
class PhysicsWorld;
class Rigidbody;
struct PhysicsWorldSettings;
}  // namespace Engine

namespace Engine::PhysicsDetail {

class BulletWorld;

// The bodies and collider registrations of one world: ownership (which Rigidbody a collider moves
// with), the records of bodies out of play kept for reuse, and the stages of a step (shapes built by
// BodyBuilder, transforms and poses moved by BodyMotion, pairs decided by PairRules).
class BodyStore {
public:
    // `generations` are the counters of the world's scene, kept as long as the store lives.
    BodyStore(PhysicsWorld& world, BulletWorld& bullet, const LayerCollisionMatrix& layers,
              const PhysicsWorldSettings& settings, std::shared_ptr<const SceneGenerations> generations);
    ~BodyStore();
    BodyStore(const BodyStore&) = delete;
    BodyStore& operator=(const BodyStore&) = delete;

    // ---- Components ----
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void ForgetCollider(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void ForgetRigidbody(Rigidbody& rigidbody);
    // Mass, gravity, kinematic flag: applied before the next step.
    void RigidbodyChanged(Rigidbody& rigidbody);
    // Drag, angular drag, solver iterations: mirrored in the body's record at once.
    void RigidbodyMotionChanged(const Rigidbody& rigidbody);
    // Drops every component's link to this store (the world is going away).
    void DetachAll();
    // Every body leaves and re-enters the broadphase at the next Sync (the pair rules changed).
    void MarkAllForReinsert();
    // Gravity of every dynamic body that uses it, sleeping ones included.
    void SetGravity(const glm::vec3& gravity);

    btRigidBody* RigidOf(const Rigidbody& rigidbody) const;
    const Body* BodyOf(const Rigidbody& rigidbody) const;
    Rigidbody* AttachedRigidbody(const Collider& collider) const;
    // Teleports a Rigidbody's body and its Transform.
    void Teleport(Rigidbody& rigidbody, const glm::vec3& position, const glm::quat& rotation);
    // A kinematic target for the next step (a dynamic body teleports).
    void MoveTo(Rigidbody& rigidbody, const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 Position(const Rigidbody& rigidbody) const;
    glm::quat Rotation(const Rigidbody& rigidbody) const;

    // ---- Step stages ----
    void SetStep(std::uint64_t step) { _step = step; }
    // Retires destroyed components, follows layer and transform changes, builds what is new.
    void Sync();
    // Damping for this step length, the step's solver iterations, activation of static pieces, and
    // the velocities bodies enter the step with.
    void PrepareStep(float dt, btContactSolverInfo& solver);
    // Dynamic bodies' poses to their Transforms (and kinematic moves).
    void WriteBackPoses();
    // Puts woken static pieces back to sleep, recycles slots retired before this step.
    void FinishStep();
    // Takes every body out of Bullet and back (in creation order), around BulletWorld::Rebuild.
    void RemoveAllFromWorld();
    void AddAllToWorld();

    // ---- Lookups for contacts and queries ----
    // The collider slot behind one side of a contact point (compound children by shape index).
    int SlotForPoint(int body, int partId, int index) const;
    // The velocity to report for a body in this step's contacts: what a dynamic body had before the
    // solver stopped it, how a kinematic one moved.
    glm::vec3 ContactVelocity(int body) const;
    const ColliderSlot& Slot(int slot) const { return _slots[static_cast<std::size_t>(slot)]; }
    const Body& BodyAt(int body) const { return _bodies[static_cast<std::size_t>(body)]; }
    std::size_t SlotCapacity() const { return _slots.size(); }
    std::size_t LiveBodyCount() const;
    // The scene's component-list generation: listener caches of this world key on it.
    std::uint64_t ComponentListGeneration() const { return _generations->componentLists; }

    // Which body pairs may meet at all, for Bullet's broadphase.
    btOverlapFilterCallback& PairFilter() { return _pairRules; }
    const PairRules& Rules() const { return _pairRules; }
    // Bodies in creation order (entries may be stale).
    const std::vector<OrderEntry>& Order() const { return _order; }
    bool Current(const OrderEntry& entry) const { return IsCurrent(_bodies, entry); }
    // The area triggers (Collider::SetAreaTrigger), some perhaps stale since the last Sync.
    const std::vector<OrderEntry>& Areas() const { return _builder.Areas(); }

private:
    // Registration helpers
    int NewSlot(Collider& collider);
    int NewBody(BodyKind kind, Engine::GameObject& anchor);
    void Enlist(int body, BodyKind kind, Engine::GameObject& anchor);
    // A Rigidbody or a static or trigger collider out of play keeps its body (btRigidBody, shapes,
    // compound) in Bullet's world, out of every pair and of the simulation, so that coming back
    // allocates nothing. Its broadphase proxy stays too; Bullet cannot re-create one without
    // allocating.
    void Park(int body);
    int Revive(int body, BodyKind kind, Engine::GameObject& anchor);
    // The static or trigger body for a collider coming into play: its parked one when it fits.
    int SingleBodyFor(Collider& collider, BodyKind kind);
    // Parks the static or trigger body of a slot that is retiring; false when it does not apply.
    bool ParkSingle(int slot);
    void FreeBody(int body);
    int EnsureRigidbodyBody(Rigidbody& rigidbody);
    Rigidbody* FindOwner(const Collider& collider) const;
    // Puts a live slot into the body it belongs to now (creating static or trigger bodies).
    void Home(int slot);
    void Unhome(int slot);
    void Retire(int slot);
    void Know(Collider& collider);
    void Know(Rigidbody& rigidbody);

    // Records
    void ResetBody(Body& body);
    void ResetFields(Body& body);
    void CompactOrder();
    // Static pieces that have not entered Bullet yet go before the other bodies waiting with them.
    void PutNewStaticPiecesFirst();

    PhysicsWorld& _world;
    BulletWorld& _bullet;
    const PhysicsWorldSettings& _settings;
    std::shared_ptr<const SceneGenerations> _generations;  // before _motion, which reads them
    std::vector<ColliderSlot> _slots;
    BodyBuilder _builder;  // works on _slots, so it comes after
    std::vector<int> _freeSlots;
    std::vector<int> _retired;  // slots waiting for the step after their retirement
    std::vector<Body> _bodies;
    std::vector<int> _freeBodies;
    std::vector<OrderEntry> _order;  // bodies in creation order: Bullet sees them in this order
    PairRules _pairRules;            // these two work on the tables above
    BodyMotion _motion;
    std::vector<Collider*> _knownColliders;
    std::vector<Rigidbody*> _knownRigidbodies;
    std::vector<Collider*> _scratchColliders;
    std::vector<int> _scratchSlots;
    std::vector<OrderEntry> _scratchOrder;

    std::uint32_t _nextId = 1;
    std::uint64_t _seenDestroyGeneration = ~std::uint64_t{0};  // the scene's at the last look
    std::uint64_t _step = 0;
    std::uint64_t _nextSequence = 1;
    bool _orderHasHoles = false;
    bool _orderHasNew = false;  // bodies listed since the last Sync
};

}  // namespace Engine::PhysicsDetail
