/*
 * Ties colliders and Rigidbodies to Bullet collision objects through records held in vectors and
 * addressed by index. A registered collider gets a slot, and that slot is housed in a body: its
 * own for a static or trigger collider, the shared one of the nearest usable Rigidbody above it
 * otherwise. Component calls mostly set dirty flags and lists, and Sync then compacts the creation
 * order and hands the bodies to the motion code. In a step, Sync comes before PrepareStep, then
 * WriteBackPoses and FinishStep, which recycles old slots. Components that go out of play can
 * leave their body parked for reuse, and the step counter decides when a retired slot is freed.
 */
#include "engine/physics/detail/BodyStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <iterator>

namespace Engine::PhysicsDetail {

// Leaves the dirty flag alone, so a change of drag or iterations costs no rebuild of shapes or
// mass.
void MirrorMotionSettings(Body& body, const Rigidbody& rigidbody) {
    body.drag = rigidbody.Drag();
    body.angularDrag = rigidbody.AngularDrag();
    body.solverIterations = rigidbody.SolverIterations();
}

// Stores the slot and its registration id on the Bullet object when the body has exactly one
// child. With childSlots {7} and slot 7 holding id 42, the indices become 7 and 42; with no child
// or with several, both become -1.
void PublishSlots(Body& body, const std::vector<ColliderSlot>& slots) {
    // ResetBody destroys the Bullet object before it resets the fields, so this is reached without
    // one.
    if (!body.rigid)
        return;
    const int only = body.childSlots.size() == 1 ? body.childSlots.front() : -1;
    body.rigid->setUserIndex2(only);
    body.rigid->setUserIndex3(only >= 0 ? static_cast<int>(slots[static_cast<std::size_t>(only)].id) : -1);
}
namespace {

// The shared test for being in play. FindOwner applies it to Rigidbodies too, so a disabled one
// stops carrying colliders without being destroyed.
bool WantsRegistration(const Component& component) {
    const Engine::GameObject& object = component.GameObject();
    return component.Enabled() && !component.IsDestroyed() && object.ActiveInHierarchy() &&
           !object.Scene().IsClosing();
}

template <typename T>
void EraseValue(std::vector<T>& values, const T& value) {
    values.erase(std::remove(values.begin(), values.end(), value), values.end());
}

// Keeps carriesTriggers equal to "triggers is not empty"; Home sets the flag on the way in.
void ForgetTrigger(Body& carrier, int trigger) {
    EraseValue(carrier.triggers, trigger);
    carrier.carriesTriggers = !carrier.triggers.empty();
}

}  // namespace

BodyStore::BodyStore(PhysicsWorld& world, BulletWorld& bullet, const LayerCollisionMatrix& layers,
                     const PhysicsWorldSettings& settings,
                     std::shared_ptr<const SceneGenerations> generations)
    : _world(world),
      _bullet(bullet),
      _settings(settings),
      _generations(std::move(generations)),
      _builder(bullet, settings, _slots),
      _pairRules(this, _bodies, layers),
      _motion(_bodies, _slots, _order, _builder, settings, *_generations) {
    // Room for two slots and two bodies per expected body: 500 gives 1000. This is no limit, but
    // growth past it moves the records, so a Body or ColliderSlot reference must not be held
    // across NewBody or NewSlot.
    _slots.reserve(settings.expectedBodies * 2);
    _bodies.reserve(settings.expectedBodies * 2);
    _order.reserve(settings.expectedBodies * 2);
    _scratchOrder.reserve(settings.expectedBodies * 2);
    _retired.reserve(settings.expectedBodies);
    _knownColliders.reserve(settings.expectedBodies * 2);
    _knownRigidbodies.reserve(settings.expectedBodies);
}

BodyStore::~BodyStore() {
    // Components drop their indices first, because these mean nothing once the vectors are
    // cleared. The bodies then leave Bullet's world before their btRigidBody objects are
    // destroyed, or the world would keep dangling pointers.
    DetachAll();
    RemoveAllFromWorld();
    // Compounds point at the slots' shapes: bodies go first.
    _bodies.clear();
    _slots.clear();
}

// ---------------------------------------------------------------------------------------------
// Components

void BodyStore::Know(Collider& collider) {
    // A set _world means the component is already listed, so it is not entered twice. _knownIndex
    // records its place for constant-time removal.
    if (collider._world != nullptr)
        return;
    collider._world = &_world;
    collider._knownIndex = static_cast<int>(_knownColliders.size());
    _knownColliders.push_back(&collider);
}

void BodyStore::Know(Rigidbody& rigidbody) {
    if (rigidbody._world != nullptr)
        return;
    rigidbody._world = &_world;
    rigidbody._knownIndex = static_cast<int>(_knownRigidbodies.size());
    _knownRigidbodies.push_back(&rigidbody);
}

// The collider becomes known even when it is not in play yet, so DetachAll can still reach it. A
// second call on a registered collider changes nothing, as its slot is already set.
void BodyStore::AddCollider(Collider& collider) {
    Know(collider);
    if (collider._slot >= 0 || !WantsRegistration(collider))
        return;
    const int slot = NewSlot(collider);
    collider._slot = slot;
    Home(slot);
}

// Ends the registration but leaves the collider known, so it can be added again later.
// ForgetCollider is the call that ends the link for good.
void BodyStore::RemoveCollider(Collider& collider) {
    if (collider._slot >= 0)
        Retire(collider._slot);
}

// Marks both levels: the slot's shape is out of date, and the body holding it needs a rebuild.
// Nothing is rebuilt here, so several changes in a row cost one rebuild.
void BodyStore::ColliderChanged(Collider& collider) {
    if (collider._slot < 0)
        return;
    ColliderSlot& slot = _slots[static_cast<std::size_t>(collider._slot)];
    slot.shapeDirty = true;
    if (slot.body >= 0)
        _bodies[static_cast<std::size_t>(slot.body)].dirty = true;
}

// Removes the pointers to the collider that the slots and the known list hold, so it has to run
// before the component's memory goes.
void BodyStore::ForgetCollider(Collider& collider) {
    RemoveCollider(collider);
    // Checked after RemoveCollider, which may have parked the body just now.
    if (collider._parkedBody >= 0) {
        FreeBody(collider._parkedBody);
        collider._parkedBody = -1;
    }
    // Retired slots outlive their collider by a step for the contact exits, so their pointer is
    // cleared while the slot itself stays.
    for (int index : _retired) {
        ColliderSlot& slot = _slots[static_cast<std::size_t>(index)];
        if (slot.collider == &collider)
            slot.collider = nullptr;
    }
    const int known = collider._knownIndex;
    if (known >= 0 && known < static_cast<int>(_knownColliders.size()) &&
        _knownColliders[known] == &collider) {
        // The last entry fills the gap: removing index 2 of 5 moves entry 4 to place 2 and sets
        // its _knownIndex to 2. If the collider is itself the last, it is copied onto itself and
        // popped.
        _knownColliders[known] = _knownColliders.back();
        _knownColliders[known]->_knownIndex = known;
        _knownColliders.pop_back();
    }
    collider._world = nullptr;
    collider._knownIndex = -1;
}

void BodyStore::AddRigidbody(Rigidbody& rigidbody) {
    Know(rigidbody);
    if (!WantsRegistration(rigidbody))
        return;
    // The body must exist before the colliders below are rehomed into it.
    EnsureRigidbodyBody(rigidbody);
    // Colliders below that were static (or moved with an ancestor) move with this body now.
    rigidbody.GameObject().GetComponentsInChildren<Collider>(_scratchColliders);
    for (Collider* collider : _scratchColliders) {
        // Skips colliders that belong to another store or are not registered; the latter find
        // their owner when they are added.
        if (collider->_world != &_world || collider->_slot < 0)
            continue;
        const int slot = collider->_slot;
        // FindOwner stops at the nearest usable Rigidbody, so colliders under a second Rigidbody
        // further down stay with that one.
        if (_slots[static_cast<std::size_t>(slot)].rigidbody != &rigidbody &&
            FindOwner(*collider) == &rigidbody) {
            // Changes the body but keeps the slot and its id, so this is not a new registration.
            Unhome(slot);
            Home(slot);
        }
    }
    _scratchColliders.clear();
}

// Takes the body away from the Rigidbody and finds a place for everything it carried. The body is
// then parked or freed, which must come last because the loop still works on it.
void BodyStore::RemoveRigidbody(Rigidbody& rigidbody) {
    const int index = rigidbody._body;
    if (index < 0)
        return;
    Body& body = _bodies[static_cast<std::size_t>(index)];
    // The velocities are saved in the component, and EnsureRigidbodyBody gives them to the body it
    // gets next.
    if (body.rigid) {
        rigidbody._velocity = ToGlm(body.rigid->getLinearVelocity());
        rigidbody._angularVelocity = ToGlm(body.rigid->getAngularVelocity());
    }
    // Cleared before any collider is rehomed: EnsureRigidbodyBody returns an existing _body at
    // once, and would hand back the one being removed.
    rigidbody._body = -1;
    // The colliders it carried find a new home (static, or an ancestor's body) or leave.
    _scratchSlots.assign(body.slots.begin(), body.slots.end());
    // Trigger colliders live in bodies of their own, so their slots are gathered as well. A copy
    // is needed because Unhome edits the slot and trigger lists.
    for (int trigger : body.triggers)
        _scratchSlots.insert(_scratchSlots.end(), _bodies[static_cast<std::size_t>(trigger)].slots.begin(),
                             _bodies[static_cast<std::size_t>(trigger)].slots.end());
    // Home can create bodies and so move the records in memory. The body is therefore looked up
    // again by index after this loop.
    for (int slot : _scratchSlots) {
        Unhome(slot);
        Collider* collider = _slots[static_cast<std::size_t>(slot)].collider;
        if (collider != nullptr && WantsRegistration(*collider))
            Home(slot);
        else
            Retire(slot);
    }
    _scratchSlots.clear();
    // Out of play but alive (disabled, deactivated, back in its pool): its Bullet objects wait for it.
    if (!rigidbody.IsDestroyed() && _bodies[static_cast<std::size_t>(index)].inWorld) {
        // By now the body has no slots or triggers left, so parking it strands no collider.
        Park(index);
        rigidbody._parkedBody = index;
    } else {
        FreeBody(index);
    }
}

// The Rigidbody counterpart of ForgetCollider: it comes out of play first, then a body that was
// parked, perhaps just now, is freed, and the remaining pointers are cleared.
void BodyStore::ForgetRigidbody(Rigidbody& rigidbody) {
    RemoveRigidbody(rigidbody);
    if (rigidbody._parkedBody >= 0) {
        FreeBody(rigidbody._parkedBody);
        rigidbody._parkedBody = -1;
    }
    // A retired slot remembers the Rigidbody it moved with, and that pointer must not outlive the
    // component.
    for (int index : _retired) {
        ColliderSlot& slot = _slots[static_cast<std::size_t>(index)];
        if (slot.rigidbody == &rigidbody)
            slot.rigidbody = nullptr;
    }
    const int known = rigidbody._knownIndex;
    if (known >= 0 && known < static_cast<int>(_knownRigidbodies.size()) &&
        _knownRigidbodies[known] == &rigidbody) {
        _knownRigidbodies[known] = _knownRigidbodies.back();
        _knownRigidbodies[known]->_knownIndex = known;
        _knownRigidbodies.pop_back();
    }
    rigidbody._world = nullptr;
    rigidbody._knownIndex = -1;
}

// Records the new state without touching Bullet. A Rigidbody with no body needs nothing, since its
// current settings are read when it gets one.
void BodyStore::RigidbodyChanged(Rigidbody& rigidbody) {
    if (rigidbody._body < 0)
        return;
    Body& body = _bodies[static_cast<std::size_t>(rigidbody._body)];
    const BodyKind kind = rigidbody.IsKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (kind != body.kind) {
        body.kind = kind;
        // Pair rules and Bullet's list of moving bodies both depend on the kind.
        body.reinsert = true;
    }
    body.dirty = true;
}

void BodyStore::RigidbodyMotionChanged(const Rigidbody& rigidbody) {
    if (rigidbody._body >= 0)
        MirrorMotionSettings(_bodies[static_cast<std::size_t>(rigidbody._body)], rigidbody);
}

// Cuts the link from the component side only. Slots and bodies keep their contents, so the
// destructor can still take the bodies out of Bullet afterwards.
void BodyStore::DetachAll() {
    for (Collider* collider : _knownColliders) {
        collider->_world = nullptr;
        collider->_knownIndex = -1;
        collider->_slot = -1;
        collider->_parkedBody = -1;
    }
    for (Rigidbody* rigidbody : _knownRigidbodies) {
        rigidbody->_world = nullptr;
        rigidbody->_knownIndex = -1;
        rigidbody->_body = -1;
        rigidbody->_parkedBody = -1;
    }
    _knownColliders.clear();
    _knownRigidbodies.clear();
}

// Stale entries need no check here: a freed or parked record has this flag cleared before it is
// used again.
void BodyStore::MarkAllForReinsert() {
    for (const OrderEntry& entry : _order)
        _bodies[static_cast<std::size_t>(entry.body)].reinsert = true;
}

// Gives the builder the new value, then updates the existing dynamic bodies directly. Bodies that
// have gravity switched off keep what they have.
void BodyStore::SetGravity(const glm::vec3& gravity) {
    _builder.SetGravity(gravity);
    for (const OrderEntry& entry : _order) {
        Body& body = _bodies[static_cast<std::size_t>(entry.body)];
        // Current skips entries whose record was freed, parked or recycled; a freed record has no
        // Bullet object to call. The kind test leaves out triggers, which also carry their owner's
        // Rigidbody.
        if (Current(entry) && body.kind == BodyKind::Dynamic && body.rigidbody != nullptr &&
            body.rigidbody->UseGravity())
            body.rigid->setGravity(ToBt(gravity));
    }
}

// ---------------------------------------------------------------------------------------------
// Slots and bodies

int BodyStore::NewSlot(Collider& collider) {
    int index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<int>(_slots.size());
        _slots.emplace_back();
    }
    ColliderSlot& slot = _slots[static_cast<std::size_t>(index)];
    slot = ColliderSlot();
    slot.collider = &collider;
    // The index may be reused but the id moves on. Slot 3 can hold id 10, be recycled, and return
    // with id 27, which lets contact code tell the two registrations apart.
    slot.id = _nextId++;
    slot.live = true;
    slot.used = true;
    return index;
}

// May grow _bodies, so callers keep the returned index and fetch references afterwards.
int BodyStore::NewBody(BodyKind kind, Engine::GameObject& anchor) {
    int index;
    if (!_freeBodies.empty()) {
        index = _freeBodies.back();
        _freeBodies.pop_back();
    } else {
        index = static_cast<int>(_bodies.size());
        _bodies.emplace_back();
    }
    Body& body = _bodies[static_cast<std::size_t>(index)];
    ResetBody(body);
    // Mass, motion state and shape are placeholders. ResetFields has left the record dirty and out
    // of the world, so it is built before it takes part.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
    body.rigid = std::make_unique<btRigidBody>(info);
    Enlist(index, kind, anchor);
    return index;
}

// The part that new and revived bodies share: it writes the identity and places the body at the
// end of the creation order. The Bullet object must already exist.
void BodyStore::Enlist(int index, BodyKind kind, Engine::GameObject& anchor) {
    Body& body = _bodies[static_cast<std::size_t>(index)];
    body.used = true;
    body.kind = kind;
    body.anchor = &anchor;
    body.layer = anchor.Layer();
    // The way back from a Bullet object to its record: the user pointer names the store and the
    // user index the body within it.
    body.rigid->setUserIndex(index);
    body.rigid->setUserPointer(this);
    body.rigid->setSleepingThresholds(_settings.sleepLinearVelocity, _settings.sleepAngularVelocity);
    // The solver acts on exactly the points the contact callbacks report: no push from farther away.
    body.rigid->setContactProcessingThreshold(_settings.contactOffset);
    // The number makes an order entry unique even though indices are recycled. If body 4 was
    // listed with 12 and comes back with 30, entry {4, 12} is stale and {4, 30} is current.
    body.sequence = _nextSequence++;
    _order.push_back({index, body.sequence});
    _orderHasNew = true;
}

// Detaches the record from its component, slots and carrier but keeps the Bullet object. It stays
// marked as used and is not put on the free list, so the caller must store the index in
// _parkedBody or it is lost.
void BodyStore::Park(int index) {
    Body& body = _bodies[static_cast<std::size_t>(index)];
    _builder.Park(body);
    if (body.owner >= 0)
        ForgetTrigger(_bodies[static_cast<std::size_t>(body.owner)], index);
    body.owner = -1;
    body.parked = true;
    body.hasShape = false;
    body.slots.clear();
    body.childSlots.clear();
    // With childSlots now empty, this resets the slot indices on the Bullet object to -1, so it no
    // longer names a slot that may be recycled.
    PublishSlots(body, _slots);
    body.rigidbody = nullptr;
    body.sequence = 0;  // out of the creation order; back at its end when it returns
    _orderHasHoles = true;
}

// Brings a parked record back under its old index with a new sequence number. Unlike NewBody it
// keeps the btRigidBody, which saves creating one.
int BodyStore::Revive(int index, BodyKind kind, Engine::GameObject& anchor) {
    Body& body = _bodies[static_cast<std::size_t>(index)];
    _builder.Renew(body, kind == BodyKind::Static || kind == BodyKind::Trigger);
    // ResetFields clears both flags, yet the object may still be in Bullet's world. They are
    // carried over so that the record stays true to that.
    const bool inWorld = body.inWorld;
    const bool area = body.area;  // in Bullet's world by the rule it had
    ResetFields(body);
    body.inWorld = inWorld;
    body.area = area;
    body.reviving = true;
    Enlist(index, kind, anchor);
    return index;
}

// Supplies the body for a static or trigger collider. A parked one is reused if its kind still
// matches; a collider that was static when it left and returns as a trigger has the old body freed
// and gets a new one.
int BodyStore::SingleBodyFor(Collider& collider, BodyKind kind) {
    const int parked = collider._parkedBody;
    // Cleared up front because the parked body is revived or freed below, and either way it is no
    // longer parked.
    collider._parkedBody = -1;
    if (parked >= 0 && _bodies[static_cast<std::size_t>(parked)].kind == kind)
        return Revive(parked, kind, collider.GameObject());
    if (parked >= 0)
        FreeBody(parked);
    return NewBody(kind, collider.GameObject());
}

void BodyStore::ResetBody(Body& body) {
    // The rigid body goes before the shapes, since it may still point at them.
    body.rigid.reset();
    body.ownShape.reset();
    body.graveyard.clear();
    ResetFields(body);
}

// Sets the record to its defaults but leaves the Bullet object, its own shape and the graveyard
// alone, which is what lets Revive use it too.
void BodyStore::ResetFields(Body& body) {
    // Keeps the vectors' capacity, so that a recycled record allocates nothing for them.
    body.rigidbody = nullptr;
    body.anchor = nullptr;
    body.owner = -1;
    body.slots.clear();
    body.childSlots.clear();
    PublishSlots(body, _slots);
    body.triggers.clear();
    body.carriesTriggers = false;
    body.offset = btTransform::getIdentity();
    body.inverseOffset = btTransform::getIdentity();
    body.offsetIsIdentity = true;
    body.lastPose = PoseRecord();
    body.lastScale = glm::vec3(1.0f);
    body.sequence = 0;
    body.layer = 0;
    body.kind = BodyKind::Static;
    body.used = false;
    body.inWorld = false;
    body.dirty = true;
    body.reinsert = false;
    body.wakeOnce = false;
    body.awake = false;
    body.childObjects = false;
    body.movedByBody = false;
    body.hasShape = false;
    body.parked = false;
    body.reviving = false;
    body.area = false;
    // Negative values mark the damping as not yet converted for any step length or drag.
    body.dampingDt = -1.0f;
    body.dampingDrag = -1.0f;
    body.dampingAngular = -1.0f;
    body.drag = 0.0f;
    body.angularDrag = 0.0f;
    body.solverIterations = 1;
    body.directLinear = 1.0f;
    body.directAngular = 1.0f;
}

// Destroys the Bullet object and offers the index for reuse. Triggers that a body carries must be
// rehomed first, as RemoveRigidbody does, because their owner index is not touched here.
void BodyStore::FreeBody(int index) {
    Body& body = _bodies[static_cast<std::size_t>(index)];
    // Bullet's world holds a raw pointer to the object, so it has to leave before ResetBody
    // deletes it.
    if (body.inWorld)
        _builder.RemoveFromWorld(body);
    if (body.owner >= 0)
        ForgetTrigger(_bodies[static_cast<std::size_t>(body.owner)], index);
    ResetBody(body);
    _freeBodies.push_back(index);
    _orderHasHoles = true;
}

int BodyStore::EnsureRigidbodyBody(Rigidbody& rigidbody) {
    if (rigidbody._body >= 0)
        return rigidbody._body;
    // Home can get here for a Rigidbody that has not been added itself yet, so it is made known
    // now.
    Know(rigidbody);
    const int index =
        rigidbody._parkedBody >= 0
            ? Revive(rigidbody._parkedBody, rigidbody.IsKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic,
                     rigidbody.GameObject())
            : NewBody(rigidbody.IsKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic,
                      rigidbody.GameObject());
    rigidbody._parkedBody = -1;
    Body& body = _bodies[static_cast<std::size_t>(index)];
    body.rigidbody = &rigidbody;
    MirrorMotionSettings(body, rigidbody);
    // A new or revived Bullet object does not carry the component's motion, so the stored
    // velocities are applied here.
    body.rigid->setLinearVelocity(ToBt(rigidbody._velocity));
    body.rigid->setAngularVelocity(ToBt(rigidbody._angularVelocity));
    rigidbody._body = index;
    return index;
}

// Walks from the collider's own object towards the root and returns the first Rigidbody in play.
// If a hand has none, the arm's is disabled and the torso's is active, the torso's is the owner;
// with none at all the collider is static.
Rigidbody* BodyStore::FindOwner(const Collider& collider) const {
    for (const Transform* at = &collider.GameObject().Transform(); at != nullptr; at = at->Parent()) {
        Rigidbody* rigidbody = at->GameObject().GetComponent<Rigidbody>();
        if (rigidbody != nullptr && WantsRegistration(*rigidbody))
            return rigidbody;
    }
    return nullptr;
}

// Expects a slot that has a collider and is in no body. It picks the body by owner and trigger
// flag, then marks both slot and body so that the shape is built later.
void BodyStore::Home(int slotIndex) {
    Collider& collider = *_slots[static_cast<std::size_t>(slotIndex)].collider;
    Rigidbody* owner = FindOwner(collider);
    int bodyIndex;
    if (collider.IsTrigger()) {
        // The owner's body is made first, because the trigger stores its index. References are
        // taken only after both bodies exist, as creating either can move the records.
        const int ownerBody = owner != nullptr ? EnsureRigidbodyBody(*owner) : -1;
        bodyIndex = SingleBodyFor(collider, BodyKind::Trigger);
        Body& body = _bodies[static_cast<std::size_t>(bodyIndex)];
        body.owner = ownerBody;
        body.rigidbody = owner;
        if (ownerBody >= 0) {
            Body& carrier = _bodies[static_cast<std::size_t>(ownerBody)];
            carrier.triggers.push_back(bodyIndex);
            carrier.carriesTriggers = true;
        }
    } else if (owner != nullptr) {
        // A solid collider with an owner joins the shared body, so a body parked from its time as
        // a static piece has no further use.
        if (collider._parkedBody >= 0) {
            FreeBody(collider._parkedBody);
            collider._parkedBody = -1;
        }
        bodyIndex = EnsureRigidbodyBody(*owner);
    } else {
        bodyIndex = SingleBodyFor(collider, BodyKind::Static);
    }
    Body& body = _bodies[static_cast<std::size_t>(bodyIndex)];
    body.slots.push_back(slotIndex);
    body.dirty = true;
    ColliderSlot& slot = _slots[static_cast<std::size_t>(slotIndex)];
    slot.body = bodyIndex;
    slot.rigidbody = owner;
    slot.shapeDirty = true;
}

// Takes the slot out of its body but leaves it live, so the caller must follow with Home or
// Retire. A slot in no body is left as it is.
void BodyStore::Unhome(int slotIndex) {
    ColliderSlot& slot = _slots[static_cast<std::size_t>(slotIndex)];
    const int bodyIndex = slot.body;
    if (bodyIndex < 0)
        return;
    Body& body = _bodies[static_cast<std::size_t>(bodyIndex)];
    if (body.kind == BodyKind::Static || body.kind == BodyKind::Trigger) {
        // The body goes with its only collider; nothing else points at the shape afterwards.
        FreeBody(bodyIndex);
    } else {
        EraseValue(body.slots, slotIndex);
        // The body's compound may still point at the shape until it is rebuilt.
        if (slot.shape.shape)
            body.graveyard.push_back(std::move(slot.shape));
        slot.shape = BuiltShape();
        body.dirty = true;
    }
    slot.body = -1;
    slot.rigidbody = nullptr;
    slot.shapeDirty = true;
}

// Ends a registration: the body is parked or given up, and the slot waits in _retired. The
// collider's _slot is cleared at once, so it can register again under another slot before this one
// is recycled.
void BodyStore::Retire(int slotIndex) {
    // Read now because both ParkSingle and Unhome clear it; it is put back below.
    Rigidbody* rigidbody = _slots[static_cast<std::size_t>(slotIndex)].rigidbody;
    if (!ParkSingle(slotIndex))
        Unhome(slotIndex);
    ColliderSlot& slot = _slots[static_cast<std::size_t>(slotIndex)];
    // A slot that is already retired must not enter the list twice, or its index would be freed
    // twice.
    if (!slot.live)
        return;
    slot.live = false;
    // FinishStep frees slots with a smaller number than the current step: one retired while _step
    // is 10 survives step 10 and goes at the end of step 11.
    slot.retiredAt = _step;
    // The contact diff of the next step still names it (and its body) in exits.
    slot.rigidbody = rigidbody;
    _retired.push_back(slotIndex);
    if (slot.collider != nullptr)
        slot.collider->_slot = -1;
}

// Tries to keep a static or trigger body for its collider's return. When it returns false nothing
// has changed, and Retire falls back to Unhome.
bool BodyStore::ParkSingle(int slotIndex) {
    ColliderSlot& slot = _slots[static_cast<std::size_t>(slotIndex)];
    // A destroyed collider will not return, and _parkedBody has room for one body.
    if (slot.body < 0 || slot.collider == nullptr || slot.collider->IsDestroyed() ||
        slot.collider->_parkedBody >= 0)
        return false;
    const int bodyIndex = slot.body;
    Body& body = _bodies[static_cast<std::size_t>(bodyIndex)];
    // Shared bodies are not parked for one collider. A body that is out of the world or waiting
    // for a rebuild is not in a finished state worth keeping.
    if ((body.kind != BodyKind::Static && body.kind != BodyKind::Trigger) || !body.inWorld || body.dirty)
        return false;
    // The parked body still points at the shape: it keeps it, for the collider's return.
    body.graveyard.push_back(std::move(slot.shape));
    slot.shape = BuiltShape();
    Park(bodyIndex);
    slot.collider->_parkedBody = bodyIndex;
    slot.body = -1;
    slot.rigidbody = nullptr;
    slot.shapeDirty = true;
    return true;
}

void BodyStore::PutNewStaticPiecesFirst() {
    if (!_orderHasNew)
        return;
    _orderHasNew = false;
    // Bullet keeps the body that entered its world first as the first side of a pair, and its
    // box-box test and contact setup cost markedly more when that side is a small moving body
    // standing on a static piece than the other way round. Floors and parts are spawned after
    // the objects that stand on them, so the static pieces new in this step enter first.
    const auto waiting = [this](const OrderEntry& entry) {
        return Current(entry) && !_bodies[static_cast<std::size_t>(entry.body)].inWorld;
    };
    // Bodies ahead of the first waiting one are already in Bullet's world, so their places are
    // left alone.
    const auto first = std::find_if(_order.begin(), _order.end(), waiting);
    if (first == _order.end())
        return;
    const auto newStatic = [this, &waiting](const OrderEntry& entry) {
        return waiting(entry) && _bodies[static_cast<std::size_t>(entry.body)].kind == BodyKind::Static;
    };
    // Stable, and without std::stable_partition's temporary buffer: nothing allocated once warm.
    _scratchOrder.clear();
    // Two passes keep the relative order inside each group. Waiting entries box A, floor F, box B,
    // floor G become F, G, A, B. Sequence numbers may then run out of order, which is fine because
    // Current tests them for equality.
    std::copy_if(first, _order.end(), std::back_inserter(_scratchOrder), newStatic);
    std::remove_copy_if(first, _order.end(), std::back_inserter(_scratchOrder), newStatic);
    std::copy(_scratchOrder.begin(), _scratchOrder.end(), first);
    _scratchOrder.clear();
}

void BodyStore::CompactOrder() {
    if (!_orderHasHoles)
        return;
    // A recycled record is listed again at its new place; the old entry no longer matches it.
    _order.erase(std::remove_if(_order.begin(), _order.end(),
                                [this](const OrderEntry& entry) { return !Current(entry); }),
                 _order.end());
    _orderHasHoles = false;
}

// Parked bodies are left out although they may still be in Bullet's world.
std::size_t BodyStore::LiveBodyCount() const {
    std::size_t count = 0;
    for (const Body& body : _bodies)
        count += body.used && body.inWorld && !body.parked ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------------------------------------
// Lookups

btRigidBody* BodyStore::RigidOf(const Rigidbody& rigidbody) const {
    return rigidbody._body >= 0 ? _bodies[static_cast<std::size_t>(rigidbody._body)].rigid.get() : nullptr;
}

// The pointer is good until _bodies grows, so it should not be stored. A Rigidbody whose body is
// parked gives null.
const Body* BodyStore::BodyOf(const Rigidbody& rigidbody) const {
    return rigidbody._body >= 0 ? &_bodies[static_cast<std::size_t>(rigidbody._body)] : nullptr;
}

// Answers from the last Home rather than searching the hierarchy again. Null means static or not
// registered.
Rigidbody* BodyStore::AttachedRigidbody(const Collider& collider) const {
    return collider._slot >= 0 ? _slots[static_cast<std::size_t>(collider._slot)].rigidbody : nullptr;
}

// Turns Bullet's part and index into a slot. With childSlots {4, 9}, part -1 and index 1 give slot
// 9, while part 0 and index 57 name a triangle and give the first mesh slot.
int BodyStore::SlotForPoint(int bodyIndex, int partId, int index) const {
    if (bodyIndex < 0 || bodyIndex >= static_cast<int>(_bodies.size()))
        return -1;
    const Body& body = _bodies[static_cast<std::size_t>(bodyIndex)];
    const std::size_t count = body.childSlots.size();
    if (count == 0)
        return -1;
    // With one child the numbers are ignored, as they may name a triangle rather than a child.
    if (count == 1)
        return body.childSlots[0];
    // A compound names its child by index, with part -1...
    if (partId == -1 && index >= 0 && static_cast<std::size_t>(index) < count)
        return body.childSlots[static_cast<std::size_t>(index)];
    // ...unless the child is a triangle mesh, which puts its own triangle there.
    for (int slot : body.childSlots)
        if (_slots[static_cast<std::size_t>(slot)].shape.kind == ColliderShape::Kind::Mesh)
            return slot;
    // Nothing matched, so the first child stands for the whole body.
    return body.childSlots[0];
}

glm::vec3 BodyStore::ContactVelocity(int index) const {
    const Body& body = _bodies[static_cast<std::size_t>(index)];
    switch (body.kind) {
        case BodyKind::Dynamic:
            // The solver has already changed the live velocity when contacts are reported, so the
            // value from the start of the step is used.
            return body.velocityBefore;
        case BodyKind::Kinematic:
            return ToGlm(body.rigid->getLinearVelocity());
        case BodyKind::Trigger:
            // Goes one level deep: a trigger's owner is a Rigidbody's body, which is kinematic or
            // dynamic.
            return body.owner >= 0 ? ContactVelocity(body.owner) : glm::vec3(0.0f);
        case BodyKind::Static:
            break;
    }
    return glm::vec3(0.0f);
}

glm::vec3 BodyStore::Position(const Rigidbody& rigidbody) const {
    const Body* body = BodyOf(rigidbody);
    // Until it is built (a body back from the park too), the Transform is where it is.
    if (body == nullptr || !body->inWorld || body->dirty)
        return rigidbody.Transform().Position();
    // Bullet's frame is the anchor's frame times offset, so the inverse takes it back. With a pure
    // offset of (0, 1, 0) and no rotation, a Bullet origin of (5, 3, 0) gives (5, 2, 0).
    return ToGlm((body->rigid->getWorldTransform() * body->inverseOffset).getOrigin());
}

glm::quat BodyStore::Rotation(const Rigidbody& rigidbody) const {
    const Body* body = BodyOf(rigidbody);
    if (body == nullptr || !body->inWorld || body->dirty)
        return rigidbody.Transform().Rotation();
    return ToGlm((body->rigid->getWorldTransform() * body->inverseOffset).getRotation());
}

// The Transform is set first, so the call also works for a Rigidbody without a body, which is
// placed from its Transform later.
void BodyStore::Teleport(Rigidbody& rigidbody, const glm::vec3& position, const glm::quat& rotation) {
    SetWorldPose(rigidbody.Transform(), position, glm::normalize(rotation));
    if (rigidbody._body >= 0)
        _motion.Teleport(_bodies[static_cast<std::size_t>(rigidbody._body)]);
}

void BodyStore::MoveTo(Rigidbody& rigidbody, const glm::vec3& position, const glm::quat& rotation) {
    Body* body = rigidbody._body >= 0 ? &_bodies[static_cast<std::size_t>(rigidbody._body)] : nullptr;
    // A target for the next step makes sense only for a kinematic body that is built and in the
    // world; other cases jump there at once.
    if (body == nullptr || !body->inWorld || body->dirty || body->kind != BodyKind::Kinematic) {
        Teleport(rigidbody, position, rotation);
        return;
    }
    // Only the world transform moves: Bullet derives the push velocity from the last one.
    body->rigid->setWorldTransform(btTransform(ToBt(glm::normalize(rotation)), ToBt(position)) *
                                   body->offset);
    // The broadphase box is refreshed by hand, since setting the transform does not do it; without
    // this, overlap tests would use the old place.
    _bullet.World().updateSingleAabb(body->rigid.get());
    body->movedByBody = true;
}

// ---------------------------------------------------------------------------------------------
// Step stages

void BodyStore::Sync() {
    // Components destroyed since the last step leave now rather than at the end of the frame
    // (looked for only when some component has been destroyed since the last look).
    if (_generations->destroyed != _seenDestroyGeneration) {
        _seenDestroyGeneration = _generations->destroyed;
        // Rigidbodies go first so that surviving colliders can move to a new home before destroyed
        // ones are retired. The loop uses an index because rehoming can make another Rigidbody
        // known and so grow this list.
        for (std::size_t i = 0; i < _knownRigidbodies.size(); ++i) {
            Rigidbody* rigidbody = _knownRigidbodies[i];
            if (rigidbody->_body >= 0 && rigidbody->IsDestroyed())
                RemoveRigidbody(*rigidbody);
        }
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            const ColliderSlot& slot = _slots[i];
            // A live slot has a collider, because ForgetCollider retires the slot before it clears
            // pointers.
            if (slot.live && slot.collider->IsDestroyed())
                Retire(static_cast<int>(i));
        }
    }
    // The order is cleaned and arranged before the motion code runs, because new bodies enter
    // Bullet's world in list order.
    CompactOrder();
    PutNewStaticPiecesFirst();

    _motion.FollowTransforms();
    // Area triggers that went, or stopped being areas.
    std::vector<OrderEntry>& areas = _builder.Areas();
    areas.erase(std::remove_if(areas.begin(), areas.end(),
                               [this](const OrderEntry& entry) {
                                   // An entry also goes stale when its body is parked or recycled,
                                   // so the index alone would not be enough.
                                   return !Current(entry) ||
                                          !_bodies[static_cast<std::size_t>(entry.body)].area;
                               }),
                areas.end());
}

void BodyStore::PrepareStep(float dt, btContactSolverInfo& solver) {
    _motion.Prepare(dt, solver);
}

void BodyStore::WriteBackPoses() {
    _motion.WriteBack();
}

void BodyStore::FinishStep() {
    _motion.Settle();
    // Retired before this step: the diff has named them in its exits, they can go.
    std::size_t kept = 0;
    for (int index : _retired) {
        ColliderSlot& slot = _slots[static_cast<std::size_t>(index)];
        // Survivors are moved to the front of the same vector and the tail is cut off after the
        // loop. Clearing the slot also releases a shape it still holds.
        if (slot.retiredAt < _step) {
            slot = ColliderSlot();
            _freeSlots.push_back(index);
        } else {
            _retired[kept++] = index;
        }
    }
    _retired.resize(kept);
}

void BodyStore::RemoveAllFromWorld() {
    for (const OrderEntry& entry : _order) {
        Body& body = _bodies[static_cast<std::size_t>(entry.body)];
        // The sequence check skips old entries of a recycled index; inWorld skips bodies that have
        // not entered yet.
        if (Current(entry) && body.inWorld)
            _builder.RemoveFromWorld(body);
    }
    // Parked bodies are in no order but still in Bullet; they come back through a rebuild.
    for (Body& body : _bodies)
        if (body.used && body.parked && body.inWorld)
            _builder.RemoveFromWorld(body);
}

void BodyStore::AddAllToWorld() {
    // Parked bodies are not listed, so they stay out until their component returns and Revive
    // lists them again.
    CompactOrder();
    // Rebuilt and added by the next Sync, in this same order.
    for (const OrderEntry& entry : _order)
        _bodies[static_cast<std::size_t>(entry.body)].dirty = true;
}

}  // namespace Engine::PhysicsDetail
