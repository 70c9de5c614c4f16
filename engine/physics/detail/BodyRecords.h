#pragma once

#include "engine/physics/detail/PoseRecord.h"
#include "engine/physics/detail/ShapeFactory.h"

#include <LinearMath/btTransform.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;
class btRigidBody;

namespace Engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace Engine

namespace Engine::PhysicsDetail {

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
    PoseRecord lastPose;  // its object's world matrix when built or written, for colliders on child objects
};

// One Bullet collision object: a Rigidbody with its solid colliders, a static collider, or a trigger
// collider (which follows its Rigidbody, if any).
//
// Laid out by use: the first cache line holds what every pass over the bodies reads (which record
// is current, its kind and flags, its Bullet object and component), the second what the passes of
// a step update; the rest is read when a body is built or moved.
struct alignas(64) Body {
    std::unique_ptr<btRigidBody> rigid;
    Rigidbody* rigidbody = nullptr;        // the component (for a trigger: its owner's), or null
    Engine::GameObject* anchor = nullptr;  // the object whose transform places the body
    std::uint64_t sequence = 0;            // creation number, for the creation order
    int owner = -1;                        // trigger: the body it moves with, -1 when static
    int layer = 0;
    BodyKind kind = BodyKind::Static;
    bool used = false;
    bool inWorld = false;
    bool dirty = true;             // shapes or mass need rebuilding
    bool reinsert = false;         // must leave and re-enter the broadphase (layer or kind changed)
    bool wakeOnce = false;         // a static piece that moved: active for the next step
    bool awake = false;            // woken for this step (to undo after it)
    bool childObjects = false;     // some collider sits on a child object
    bool movedByBody = false;      // a kinematic move: the Transform follows after the step
    bool hasShape = false;         // at least one collider gave a shape
    bool parked = false;           // its Rigidbody left play: kept in Bullet, out of every pair (BodyStore)
    bool reviving = false;         // back from the park: its next build may refill its compound
    bool area = false;             // an area trigger: out of the broadphase, met in a pass over the bodies
    bool offsetIsIdentity = true;  // the body frame is the anchor's (no offset to take out)
    bool carriesTriggers = false;  // `triggers` is not empty (known without reading it)
    float directLinear = 1.0f;     // factors applied by hand when Bullet's form cannot hold them
    float directAngular = 1.0f;

    glm::vec3 velocityBefore{0.0f};  // m/s, a dynamic body's velocity as the step began (impact speed)
    float dampingDt = -1.0f;         // what the Bullet damping was last converted for
    float dampingDrag = -1.0f;
    float dampingAngular = -1.0f;
    // The Rigidbody's drag, angular drag and solver iterations, mirrored as they are set
    // (MirrorMotionSettings): the step reads them here, not from the component.
    float drag = 0.0f;
    float angularDrag = 0.0f;
    int solverIterations = 1;
    std::vector<int> triggers;  // trigger bodies that move with this one

    glm::vec3 lastScale{1.0f};

    btTransform inverseOffset = btTransform::getIdentity();
    btTransform offset = btTransform::getIdentity();  // body frame in the anchor's rigid frame
    PoseRecord lastPose;                              // the anchor's world matrix as last followed or written
    std::vector<int> slots;                           // collider slots of the body
    std::vector<int> childSlots;                      // compound child index → slot
    std::unique_ptr<btCollisionShape>
        ownShape;  // the compound, or the empty shape of a body without colliders
    // Shapes its colliders no longer use: a stale compound may still point at them until the body is
    // rebuilt, and the rebuild takes back any that fits a collider (a pooled object coming back).
    std::vector<BuiltShape> graveyard;
};

// Copies what the step reads of a dynamic body's Rigidbody into its record.
void MirrorMotionSettings(Body& body, const Rigidbody& rigidbody);

// Published on the Bullet object, where the contact lookups find it without reading the record:
// the slot of a body made of one collider and that slot's id (user indices 2 and 3), or -1 for a
// body of several or none. Called wherever the body's slots change.
void PublishSlots(Body& body, const std::vector<ColliderSlot>& slots);

// A body's place in the creation order, in which Bullet sees the bodies.
struct OrderEntry {
    int body;
    std::uint64_t sequence;  // stale once the record is recycled
};

inline bool IsCurrent(const std::vector<Body>& bodies, const OrderEntry& entry) {
    const Body& body = bodies[static_cast<std::size_t>(entry.body)];
    return body.used && body.sequence == entry.sequence;
}

// A Rigidbody is simulated even without a shape (it falls); a static piece needs something to
// collide with.
inline bool WantsWorld(const Body& body) {
    return body.hasShape || body.kind == BodyKind::Dynamic || body.kind == BodyKind::Kinematic;
}

}  // namespace Engine::PhysicsDetail
