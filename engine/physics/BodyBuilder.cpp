#include "engine/physics/detail/BodyBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyStore.h"
#include "engine/physics/detail/BulletWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <new>
#include <string>

namespace Engine::PhysicsDetail {
namespace {

constexpr float MinMass = 1e-7f;
// Inertia factor of a body without colliders: a solid ball of radius 0.5 m.
constexpr float EmptyInertiaFactor = 0.1f;
// More children than this get a tree for their boxes.
constexpr std::size_t CompoundTreeThreshold = 8;

// "MeshCollider" rather than "Engine::MeshCollider", for log lines.
std::string ShortTypeName(const Component& component) {
    std::string name = component.TypeName();
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Compound bodies whose colliders differ in material: each contact point takes the material of the
// collider it lies on.
const PhysicMaterial* MaterialAt(const btCollisionObject* object, int part, int index) {
    const auto* store = static_cast<const BodyStore*>(object->getUserPointer());
    if (store == nullptr || object->getUserIndex() < 0)
        return nullptr;
    const int slot = store->SlotForPoint(object->getUserIndex(), part, index);
    if (slot < 0)
        return nullptr;
    const Collider* collider = store->Slot(slot).collider;
    return collider != nullptr ? &collider->Material() : nullptr;
}

bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                  const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    const btCollisionObject* object0 = wrap0->getCollisionObject();
    const btCollisionObject* object1 = wrap1->getCollisionObject();
    const PhysicMaterial* material0 = MaterialAt(object0, part0, index0);
    const PhysicMaterial* material1 = MaterialAt(object1, part1, index1);
    const float friction0 = material0 != nullptr ? material0->friction : object0->getFriction();
    const float friction1 = material1 != nullptr ? material1->friction : object1->getFriction();
    const float bounce0 = material0 != nullptr ? material0->bounciness : object0->getRestitution();
    const float bounce1 = material1 != nullptr ? material1->bounciness : object1->getRestitution();
    point.m_combinedFriction = (friction0 + friction1) * 0.5f;
    point.m_combinedRestitution = (bounce0 + bounce1) * 0.5f;
    return true;
}

bool IsIdentity(const btTransform& transform) {
    const btMatrix3x3& basis = transform.getBasis();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (basis[row][column] != (row == column ? btScalar(1) : btScalar(0)))
                return false;
    return transform.getOrigin() == btVector3(0.0f, 0.0f, 0.0f);
}

}  // namespace

BodyBuilder::BodyBuilder(BulletWorld& bullet, const PhysicsWorldSettings& settings,
                         std::vector<ColliderSlot>& slots)
    : _bullet(bullet), _slots(slots), _gravity(settings.gravity) {
    // Process-wide in Bullet, and only called for bodies that ask for it (ApplyMaterial); set
    // once, so that worlds on several threads never write it while another steps.
    static const bool callbackSet = [] {
        gContactAddedCallback = &ContactAdded;
        return true;
    }();
    (void)callbackSet;
}

void BodyBuilder::Build(Body& body) {
    const glm::mat4& matrix = body.anchor->Transform().LocalToWorldMatrix();
    const WorldPose pose = Decompose(matrix);
    body.lastPose.Keep(matrix);
    body.lastScale = pose.scale;
    body.layer = body.anchor->Layer();
    btCollisionShape* before = body.rigid->getCollisionShape();
    // A replaced compound is released only after Bullet stops using it.
    std::unique_ptr<btCollisionShape> staleOwnShape;
    if (body.kind == BodyKind::Static || body.kind == BodyKind::Trigger) {
        BuildSingle(body, pose);
    } else {
        staleOwnShape = std::move(body.ownShape);
        BuildRigid(body, pose, staleOwnShape);
    }
    ApplyMaterial(body);
    const bool shapeChanged = body.rigid->getCollisionShape() != before;
    bool wasInWorld = body.inWorld;
    const bool area = IsArea(body);
    if (area != body.area) {
        // Its pairs follow the other rule from now on: it leaves the broadphase and comes back.
        if (wasInWorld)
            RemoveFromWorld(body);
        wasInWorld = false;
        body.area = area;
    }
    if (area)
        ListArea(body);
    if (wasInWorld && shapeChanged) {
        // Cached pair algorithms belong to the old shape. Dropping them drops the contacts too, which
        // only come back if the body is awake for a step (a static piece wakes once when placed).
        _bullet.World().getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            body.rigid->getBroadphaseHandle(), &_bullet.Dispatcher());
        if (body.kind == BodyKind::Dynamic)
            body.rigid->activate(true);
    }
    const bool wantsWorld =
        body.hasShape || body.kind == BodyKind::Dynamic || body.kind == BodyKind::Kinematic;
    // A rebuild is not a motion: the body's frame may even move within the object (a new centre of
    // mass), which must not read as a kinematic push.
    Place(body, pose, true, false);
    if (wantsWorld && !wasInWorld)
        AddToWorld(body);
    else if (!wantsWorld && wasInWorld)
        RemoveFromWorld(body);
    body.graveyard.clear();
    body.dirty = false;
    body.reviving = false;
}

void BodyBuilder::RefreshSlotShape(Body& body, ColliderSlot& slot, const WorldPose& objectPose) {
    // A shape that could not be built is not retried until the collider or its scale changes.
    if (!slot.shapeDirty && slot.shape.scale == objectPose.scale)
        return;
    const ColliderShape description = slot.collider->Shape();
    slot.shapeDirty = false;
    if (slot.shape.shape && UpdateSphereInPlace(slot.shape, description, objectPose.scale))
        return;
    if (slot.shape.shape)
        body.graveyard.push_back(std::move(slot.shape));
    // A pooled object coming back finds the shape it had: nothing is allocated for it.
    for (auto spare = body.graveyard.rbegin(); spare != body.graveyard.rend(); ++spare) {
        if (Fits(*spare, description, objectPose.scale)) {
            slot.shape = std::move(*spare);
            body.graveyard.erase(std::next(spare).base());
            return;
        }
    }
    auto built = BuildShape(description, objectPose.scale);
    if (built) {
        slot.shape = std::move(built).Value();
        return;
    }
    slot.shape = UnbuiltShape(description, objectPose.scale);
    if (!slot.warned) {
        slot.warned = true;
        Log::WarningFormat("{0} on \"{1}\" cannot collide: {2}", ShortTypeName(*slot.collider),
                           slot.collider->GameObject().Name(), built.Error());
    }
}

void BodyBuilder::ListArea(const Body& body) {
    const OrderEntry entry{body.rigid->getUserIndex(), body.sequence};
    for (const OrderEntry& listed : _areas)
        if (listed.body == entry.body && listed.sequence == entry.sequence)
            return;
    _areas.push_back(entry);
}

bool BodyBuilder::IsArea(const Body& body) const {
    if (body.kind != BodyKind::Trigger || body.owner >= 0 || !body.hasShape || body.slots.size() != 1)
        return false;
    const ColliderSlot& slot = _slots[static_cast<std::size_t>(body.slots.front())];
    return slot.collider != nullptr && slot.collider->IsAreaTrigger() &&
           body.rigid->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

void BodyBuilder::BuildSingle(Body& body, const WorldPose& anchorPose) {
    ColliderSlot& slot = _slots[static_cast<std::size_t>(body.slots.front())];
    RefreshSlotShape(body, slot, anchorPose);
    body.childSlots.clear();
    body.hasShape = slot.shape.shape != nullptr;
    if (body.hasShape)
        body.childSlots.push_back(body.slots.front());
    PublishSlots(body, _slots);
    body.offset = slot.shape.offset;
    body.inverseOffset = body.offset.inverse();
    body.offsetIsIdentity = IsIdentity(body.offset);
    body.childObjects = false;
    btRigidBody& rigid = *body.rigid;
    if (rigid.getCollisionShape() != slot.shape.shape.get())
        rigid.setCollisionShape(slot.shape.shape.get());
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.kind == BodyKind::Trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid.setCollisionFlags(flags);
    rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
}

void BodyBuilder::BuildRigid(Body& body, const WorldPose& anchorPose,
                             std::unique_ptr<btCollisionShape>& stale) {
    _scratchChildren.clear();
    body.childSlots.clear();
    body.childObjects = false;
    const btTransform anchorInverse = anchorPose.Rigid().inverse();
    for (int slotIndex : body.slots) {
        ColliderSlot& slot = _slots[static_cast<std::size_t>(slotIndex)];
        const Engine::GameObject& object = slot.collider->GameObject();
        const bool own = &object == body.anchor;
        WorldPose pose = anchorPose;
        if (!own) {
            body.childObjects = true;
            const glm::mat4& matrix = object.Transform().LocalToWorldMatrix();
            slot.lastPose.Keep(matrix);
            pose = Decompose(matrix);
        }
        if (body.kind == BodyKind::Dynamic && slot.collider->Shape().kind == ColliderShape::Kind::Mesh) {
            if (!slot.warned) {
                slot.warned = true;
                Log::WarningFormat(
                    "MeshCollider on \"{0}\" is left out of its dynamic body: triangle meshes are for static "
                    "and kinematic pieces",
                    object.Name());
            }
            continue;
        }
        RefreshSlotShape(body, slot, pose);
        if (!slot.shape.shape)
            continue;
        const btTransform relative = own ? btTransform::getIdentity() : anchorInverse * pose.Rigid();
        _scratchChildren.push_back({slotIndex, relative * slot.shape.offset, slot.shape.volume});
        body.childSlots.push_back(slotIndex);
    }
    PublishSlots(body, _slots);

    const bool dynamic = body.kind == BodyKind::Dynamic;
    const float mass = std::max(MinMass, body.rigidbody->Mass());
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    btTransform offset = btTransform::getIdentity();
    btCollisionShape* shape = nullptr;
    if (_scratchChildren.empty()) {
        body.ownShape = std::make_unique<btEmptyShape>();
        shape = body.ownShape.get();
        inertia = btVector3(1.0f, 1.0f, 1.0f) * (EmptyInertiaFactor * mass);
    } else if (_scratchChildren.size() == 1) {
        // One collider: its shape is the body's, and the body's frame sits at its centre.
        shape = _slots[static_cast<std::size_t>(_scratchChildren[0].slot)].shape.shape.get();
        offset = _scratchChildren[0].transform;
        if (dynamic)
            shape->calculateLocalInertia(mass, inertia);
    } else {
        std::unique_ptr<btCompoundShape> compound = ReuseCompound(body, stale, _scratchChildren.size());
        if (!compound)
            compound = std::make_unique<btCompoundShape>(_scratchChildren.size() > CompoundTreeThreshold,
                                                         static_cast<int>(_scratchChildren.size()));
        for (const Child& child : _scratchChildren)
            compound->addChildShape(child.transform,
                                    _slots[static_cast<std::size_t>(child.slot)].shape.shape.get());
        if (dynamic) {
            // Mass shared by volume; the body's frame moves to the centre of mass and principal axes.
            float totalVolume = 0.0f;
            for (const Child& child : _scratchChildren)
                totalVolume += child.volume;
            _scratchMasses.clear();
            for (const Child& child : _scratchChildren)
                _scratchMasses.push_back(totalVolume > 0.0f
                                             ? mass * child.volume / totalVolume
                                             : mass / static_cast<float>(_scratchChildren.size()));
            btTransform principal;
            compound->calculatePrincipalAxisTransform(_scratchMasses.data(), principal, inertia);
            const btTransform inverse = principal.inverse();
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                compound->updateChildTransform(
                    i, inverse * _scratchChildren[static_cast<std::size_t>(i)].transform, false);
            compound->recalculateLocalAabb();
            offset = principal;
        }
        body.ownShape = std::move(compound);
        shape = body.ownShape.get();
    }
    body.hasShape = !_scratchChildren.empty();
    body.offset = offset;
    body.inverseOffset = offset.inverse();
    body.offsetIsIdentity = IsIdentity(offset);
    if (body.rigid->getCollisionShape() != shape)
        body.rigid->setCollisionShape(shape);
    ApplyRigidbodySettings(body, inertia);
}

std::unique_ptr<btCompoundShape> BodyBuilder::ReuseCompound(const Body& body,
                                                            std::unique_ptr<btCollisionShape>& stale,
                                                            std::size_t children) {
    // Only a body back from the park: no pair algorithm refers to its compound any more. A compound
    // with a tree would allocate its nodes again anyway.
    if (!body.reviving || !stale || stale->getShapeType() != COMPOUND_SHAPE_PROXYTYPE ||
        children > CompoundTreeThreshold)
        return nullptr;
    auto& old = static_cast<btCompoundShape&>(*stale);
    if (old.getDynamicAabbTree() != nullptr)
        return nullptr;
    std::unique_ptr<btCompoundShape> compound(static_cast<btCompoundShape*>(stale.release()));
    while (compound->getNumChildShapes() > 0)
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    // Empty, its bounds are those of a new compound again.
    compound->recalculateLocalAabb();
    return compound;
}

void BodyBuilder::ApplyRigidbodySettings(Body& body, const btVector3& inertia) {
    btRigidBody& rigid = *body.rigid;
    const Rigidbody& component = *body.rigidbody;
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.kind == BodyKind::Kinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // A kinematic body pushes every step; it never sleeps.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(flags);
        rigid.setMassProps(std::max(MinMass, component.Mass()), inertia);
        if (rigid.getActivationState() == DISABLE_DEACTIVATION)
            rigid.forceActivationState(ACTIVE_TAG);
    }
    rigid.updateInertiaTensor();
    if (body.kind == BodyKind::Dynamic && component.UseGravity()) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBt(_gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void BodyBuilder::ApplyMaterial(Body& body) {
    PhysicMaterial first;
    bool mixed = false;
    for (std::size_t i = 0; i < body.childSlots.size(); ++i) {
        const Collider* collider = _slots[static_cast<std::size_t>(body.childSlots[i])].collider;
        const PhysicMaterial& material = collider->Material();
        if (i == 0)
            first = material;
        else if (material.friction != first.friction || material.bounciness != first.bounciness)
            mixed = true;
    }
    btRigidBody& rigid = *body.rigid;
    rigid.setFriction(first.friction);
    rigid.setRestitution(first.bounciness);
    const int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    rigid.setCollisionFlags(mixed ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : flags);
}

void BodyBuilder::Place(Body& body, const WorldPose& anchorPose, bool teleport, bool wake) {
    const btTransform transform = anchorPose.Rigid() * body.offset;
    btRigidBody& rigid = *body.rigid;
    rigid.setWorldTransform(transform);
    switch (body.kind) {
        case BodyKind::Dynamic:
            rigid.setInterpolationWorldTransform(transform);
            if (wake)
                rigid.activate(true);
            break;
        case BodyKind::Kinematic:
            // A kinematic body that moves pushes: Bullet derives its velocity from the last pose.
            if (teleport)
                rigid.setInterpolationWorldTransform(transform);
            break;
        case BodyKind::Static:
        case BodyKind::Trigger:
            rigid.setInterpolationWorldTransform(transform);
            // A static piece that moved sees (and wakes) sleeping bodies during the next step.
            body.wakeOnce = true;
            break;
    }
    if (body.inWorld)
        _bullet.World().updateSingleAabb(&rigid);
}

void BodyBuilder::AddToWorld(Body& body) {
    _bullet.World().addRigidBody(
        body.rigid.get(),
        body.kind == BodyKind::Trigger ? TriggerGroup : int(btBroadphaseProxy::DefaultFilter),
        btBroadphaseProxy::AllFilter);
    body.inWorld = true;
    if (body.kind == BodyKind::Dynamic && body.rigidbody != nullptr && !body.rigidbody->UseGravity())
        body.rigid->setGravity(btVector3(0.0f, 0.0f, 0.0f));
}

void BodyBuilder::RemoveFromWorld(Body& body) {
    _bullet.World().removeRigidBody(body.rigid.get());
    body.inWorld = false;
}

void BodyBuilder::Park(Body& body) {
    btRigidBody& rigid = *body.rigid;
    // Its contacts end (the other sides hear their exits from the retired slots); no new pair
    // forms, as the pair rules see no shape.
    _bullet.World().getBroadphase()->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(
        rigid.getBroadphaseHandle(), &_bullet.Dispatcher());
    // Bullet's loops over moving bodies pass a static one by, and a disabled one is never simulated.
    rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    rigid.forceActivationState(DISABLE_SIMULATION);
    body.hasShape = false;
}

void BodyBuilder::Renew(Body& body, bool staticPiece) {
    btRigidBody* rigid = body.rigid.get();
    btCollisionShape* shape = rigid->getCollisionShape();
    btBroadphaseProxy* proxy = rigid->getBroadphaseHandle();
    const int worldIndex = rigid->getWorldArrayIndex();
    // Constructed again where it lies, so that every field starts as in a new body (the same run as a
    // fresh object's), with no allocation.
    rigid->~btRigidBody();
    ::new (static_cast<void*>(rigid))
        btRigidBody(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, shape));
    rigid->setBroadphaseHandle(proxy);
    rigid->setWorldArrayIndex(worldIndex);
    // Bullet puts a static piece to sleep as it enters the world; this one never left it.
    if (body.inWorld && staticPiece)
        rigid->setActivationState(ISLAND_SLEEPING);
}

}  // namespace Engine::PhysicsDetail
