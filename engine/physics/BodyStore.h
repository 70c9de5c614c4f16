#pragma once

#include "engine/physics/ShapeFactory.h"
#include "engine/physics/WorldPose.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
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

enum class BodyKind : std::uint8_t { Static, Kinematic, Dynamic, Trigger };

// One registration of a collider. Its id is new for every registration, so a collider that leaves
// and comes back (a pooled object) starts with fresh contacts. A retired slot (the collider left)
// lives on until the step after, so that the contact diff can still name it in exits; the pointers
// are cleared the moment their component is freed.
struct ColliderSlot {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // what it moves with, null when static
    std::uint32_t id = 0;
    int body = -1;                // -1 once retired
    std::uint64_t retiredAt = 0;  // step count when it was retired
    bool live = false;
    bool used = false;
    bool shapeDirty = true;
    bool warned = false;  // the "cannot collide" warning was given
    BuiltShape shape;
    glm::mat4 lastMatrix{0.0f};  // its object's world matrix when built, for colliders on child objects
};

// One Bullet collision object: a Rigidbody with its solid colliders, a static collider, or a trigger
// collider (which follows its Rigidbody, if any).
struct Body {
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCollisionShape>
        ownShape;                          // the compound, or the empty shape of a body without colliders
    std::vector<BuiltShape> graveyard;     // shapes a stale compound may still point at, until rebuilt
    Rigidbody* rigidbody = nullptr;        // the component (for a trigger: its owner's), or null
    Engine::GameObject* anchor = nullptr;  // the object whose transform places the body
    int owner = -1;                        // trigger: the body it moves with, -1 when static
    std::vector<int> slots;                // collider slots of the body
    std::vector<int> childSlots;           // compound child index → slot
    std::vector<int> triggers;             // trigger bodies that move with this one
    btTransform offset = btTransform::getIdentity();  // body frame in the anchor's rigid frame
    btTransform inverseOffset = btTransform::getIdentity();
    glm::mat4 lastMatrix{0.0f};
    glm::vec3 lastScale{1.0f};
    std::uint64_t sequence = 0;  // creation number, for the creation order
    int layer = 0;
    BodyKind kind = BodyKind::Static;
    bool used = false;
    bool inWorld = false;
    bool dirty = true;               // shapes or mass need rebuilding
    bool reinsert = false;           // must leave and re-enter the broadphase (layer or kind changed)
    bool wakeOnce = false;           // a static piece that moved: active for the next step
    bool awake = false;              // woken for this step (to undo after it)
    bool childObjects = false;       // some collider sits on a child object
    bool movedByBody = false;        // a kinematic move: the Transform follows after the step
    bool hasShape = false;           // at least one collider gave a shape
    glm::vec3 velocityBefore{0.0f};  // m/s, a dynamic body's velocity as the step began (impact speed)
    float dampingDt = -1.0f;         // what the Bullet damping was last converted for
    float dampingDrag = -1.0f;
    float dampingAngular = -1.0f;
    float directLinear = 1.0f;  // factors applied by hand when Bullet's form cannot hold them
    float directAngular = 1.0f;
};

// The bodies and collider registrations of one world: ownership (which Rigidbody a collider moves
// with), building shapes, pushing transforms in and poses out, and the pair rules of the broadphase.
class BodyStore : public btOverlapFilterCallback {
public:
    BodyStore(PhysicsWorld& world, BulletWorld& bullet, const LayerCollisionMatrix& layers,
              const PhysicsWorldSettings& settings);
    ~BodyStore() override;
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

    // btOverlapFilterCallback: which body pairs may meet at all.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    bool ShouldPair(int a, int b) const;

private:
    // Registration helpers
    int NewSlot(Collider& collider);
    int NewBody(BodyKind kind, Engine::GameObject& anchor);
    void FreeBody(int body);
    int EnsureRigidbodyBody(Rigidbody& rigidbody);
    Rigidbody* FindOwner(const Collider& collider) const;
    // Puts a live slot into the body it belongs to now (creating static or trigger bodies).
    void Home(int slot);
    void Unhome(int slot);
    void Retire(int slot);
    void Know(Collider& collider);
    void Know(Rigidbody& rigidbody);

    // Building
    void Build(int body);
    void ResetBody(Body& body);
    void CompactOrder();
    void BuildSingle(Body& body, const WorldPose& anchorPose);
    void BuildRigid(Body& body, const WorldPose& anchorPose);
    void RefreshSlotShape(Body& body, ColliderSlot& slot, const WorldPose& objectPose);
    void ApplyRigidbodySettings(Body& body, const btVector3& inertia);
    void ApplyMaterial(Body& body);
    void Place(Body& body, const WorldPose& anchorPose, bool teleport, bool wake);
    void AddToWorld(Body& body);
    void RemoveFromWorld(Body& body);
    void FollowOwner(Body& owner);
    bool ChildObjectsMoved(const Body& body) const;

    struct OrderEntry {
        int body;
        std::uint64_t sequence;  // stale once the record is recycled
    };
    struct Child {
        int slot;
        btTransform transform;
        float volume;
    };

    PhysicsWorld& _world;
    BulletWorld& _bullet;
    const LayerCollisionMatrix& _layers;
    const PhysicsWorldSettings& _settings;
    std::vector<ColliderSlot> _slots;
    std::vector<int> _freeSlots;
    std::vector<int> _retired;  // slots waiting for the step after their retirement
    std::vector<Body> _bodies;
    std::vector<int> _freeBodies;
    std::vector<OrderEntry> _order;  // bodies in creation order: Bullet sees them in this order
    std::vector<int> _woken;         // static pieces made active for the current step
    std::vector<Collider*> _knownColliders;
    std::vector<Rigidbody*> _knownRigidbodies;
    std::vector<Collider*> _scratchColliders;
    std::vector<int> _scratchSlots;
    std::vector<Child> _scratchChildren;
    std::vector<btScalar> _scratchMasses;
    glm::vec3 _gravity;
    std::uint32_t _nextId = 1;
    std::uint64_t _step = 0;
    std::uint64_t _nextSequence = 1;
    bool _orderHasHoles = false;

    bool Current(const OrderEntry& entry) const {
        const Body& body = _bodies[static_cast<std::size_t>(entry.body)];
        return body.used && body.sequence == entry.sequence;
    }
};

}  // namespace Engine::PhysicsDetail
