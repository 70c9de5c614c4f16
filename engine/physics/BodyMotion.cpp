#include "engine/physics/detail/BodyMotion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyBuilder.h"
#include "engine/physics/detail/Damping.h"
#include "engine/physics/detail/WorldPose.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>

namespace Engine::PhysicsDetail {
namespace {

// Bullet's step and the contact pass push the bodies' records, Bullet objects and game objects
// out of the cache: the loops over the bodies ask for those a few entries ahead, in two hops (the
// record, then what it points at).
constexpr std::size_t RecordsAhead = 8;
constexpr std::size_t ObjectsAhead = 4;

// What a pass reads beyond the record's first line. The Bullet object's fields lie where Bullet 3
// puts them (a wrong guess costs nothing but the hint).
enum PrefetchParts : unsigned {
    StepFields = 1,    // the record's second line: velocities and damping
    Pose = 2,          // the record's kept pose, and the anchor's transform
    BulletPose = 4,    // the Bullet object's world transform and activation state
    BulletMotion = 8,  // its activation state and velocities
};

void PrefetchAhead(const std::vector<Body>& bodies, const std::vector<OrderEntry>& order, std::size_t i,
                   unsigned parts) {
    if (i + RecordsAhead < order.size()) {
        const char* record =
            reinterpret_cast<const char*>(&bodies[static_cast<std::size_t>(order[i + RecordsAhead].body)]);
        __builtin_prefetch(record);
        if ((parts & StepFields) != 0)
            __builtin_prefetch(record + 64);
        // The member's own address: offsetof is defined only for standard-layout types.
        if ((parts & Pose) != 0)
            __builtin_prefetch(&reinterpret_cast<const Body*>(record)->lastPose);
    }
    if (i + ObjectsAhead < order.size()) {
        const Body& body = bodies[static_cast<std::size_t>(order[i + ObjectsAhead].body)];
        const char* rigid = reinterpret_cast<const char*>(body.rigid.get());
        if ((parts & (BulletPose | BulletMotion)) != 0)
            __builtin_prefetch(rigid + 240);
        if ((parts & BulletPose) != 0) {
            __builtin_prefetch(rigid);
            __builtin_prefetch(rigid + 64);
        }
        if ((parts & BulletMotion) != 0)
            __builtin_prefetch(rigid + 420);
        // The transform's first line holds its parent, change stamp, local pose and dirty flag.
        if ((parts & Pose) != 0 && body.anchor != nullptr)
            __builtin_prefetch(&body.anchor->Transform());
    }
}

}  // namespace

BodyMotion::BodyMotion(std::vector<Body>& bodies, std::vector<ColliderSlot>& slots,
                       const std::vector<OrderEntry>& order, BodyBuilder& builder,
                       const PhysicsWorldSettings& settings, const SceneGenerations& generations)
    : _bodies(bodies),
      _slots(slots),
      _order(order),
      _builder(builder),
      _settings(settings),
      _generations(generations) {
    _woken.reserve(settings.expectedBodies);
}

void BodyMotion::FollowTransforms() {
    // A body built since takes its anchor's layer then.
    const bool layersChanged = _generations.layers != _seenLayerGeneration;
    _seenLayerGeneration = _generations.layers;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        PrefetchAhead(_bodies, _order, i, Pose);
        if (!IsCurrent(_bodies, _order[i]))
            continue;
        const int index = _order[i].body;
        Body& body = _bodies[static_cast<std::size_t>(index)];
        if (body.dirty || (!body.inWorld && WantsWorld(body))) {
            _builder.Build(body);
        } else if (body.inWorld) {
            const Engine::Transform& transform = body.anchor->Transform();
            if (body.lastPose.Moved(transform)) {
                const glm::mat4& matrix = transform.LocalToWorldMatrix();
                const WorldPose pose = Decompose(matrix);
                body.lastPose.Keep(matrix);
                body.movedByBody = false;
                if (pose.scale != body.lastScale)
                    _builder.Build(body);
                else
                    _builder.Place(body, pose, body.kind != BodyKind::Kinematic, true);
            } else if (body.childObjects && ChildObjectsMoved(body)) {
                _builder.Build(body);
            }
        }
        if (layersChanged) {
            const int layer = body.anchor->Layer();
            if (layer != body.layer) {
                body.layer = layer;
                body.reinsert = true;
            }
        }
        if (body.reinsert && body.inWorld) {
            // Leaving and re-entering the broadphase drops the pairs the new rules forbid and finds
            // the ones they allow.
            _builder.RemoveFromWorld(body);
            _builder.AddToWorld(body);
            // Its contacts start over: awake for a step, it finds them again (and new rules may
            // leave a dynamic body unsupported).
            if (body.kind == BodyKind::Dynamic)
                body.rigid->activate(true);
            else if (body.kind != BodyKind::Kinematic)
                body.wakeOnce = true;
        }
        body.reinsert = false;
    }
}

bool BodyMotion::ChildObjectsMoved(const Body& body) {
    for (int index : body.slots) {
        ColliderSlot& slot = _slots[static_cast<std::size_t>(index)];
        const Engine::GameObject& object = slot.collider->GameObject();
        if (&object != body.anchor && slot.lastPose.Moved(object.Transform()))
            return true;
    }
    return false;
}

void BodyMotion::Teleport(Body& body) {
    if (!body.inWorld || body.dirty)
        return;  // placed from the Transform when built
    const glm::mat4& matrix = body.anchor->Transform().LocalToWorldMatrix();
    const WorldPose pose = Decompose(matrix);
    body.lastPose.Keep(matrix);
    body.movedByBody = false;
    if (pose.scale != body.lastScale) {
        body.dirty = true;
        return;
    }
    _builder.Place(body, pose, true, true);
    FollowOwner(body);
}

void BodyMotion::Prepare(float dt, btContactSolverInfo& solver) {
    int iterations = 0;
    bool anyAwake = false;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        PrefetchAhead(_bodies, _order, i, StepFields | BulletMotion);
        const OrderEntry& entry = _order[i];
        const int index = entry.body;
        Body& body = _bodies[static_cast<std::size_t>(index)];
        if (!IsCurrent(_bodies, entry) || !body.inWorld)
            continue;
        btRigidBody& rigid = *body.rigid;
        if (body.kind == BodyKind::Dynamic)
            body.velocityBefore = rigid.isActive() ? ToGlm(rigid.getLinearVelocity()) : glm::vec3(0.0f);
        if (body.kind == BodyKind::Dynamic && rigid.isActive()) {
            anyAwake = true;
            iterations = std::max(iterations, body.solverIterations);
            const float drag = body.drag;
            const float angular = body.angularDrag;
            if (dt != body.dampingDt || drag != body.dampingDrag || angular != body.dampingAngular) {
                const StepDamping linear = ConvertDamping(drag, dt);
                const StepDamping rotational = ConvertDamping(angular, dt);
                rigid.setDamping(linear.bulletDamping, rotational.bulletDamping);
                body.directLinear = linear.directFactor;
                body.directAngular = rotational.directFactor;
                body.dampingDt = dt;
                body.dampingDrag = drag;
                body.dampingAngular = angular;
            }
            // Applied where Bullet would damp: before forces and contacts of this step.
            if (body.directLinear != 1.0f)
                rigid.setLinearVelocity(rigid.getLinearVelocity() * body.directLinear);
            if (body.directAngular != 1.0f)
                rigid.setAngularVelocity(rigid.getAngularVelocity() * body.directAngular);
        } else if (body.kind == BodyKind::Trigger && body.owner >= 0) {
            const bool ownerActive = _bodies[static_cast<std::size_t>(body.owner)].rigid->isActive();
            rigid.forceActivationState(ownerActive ? ACTIVE_TAG : ISLAND_SLEEPING);
        }
        if (body.wakeOnce) {
            body.wakeOnce = false;
            if (!rigid.isActive()) {
                rigid.forceActivationState(ACTIVE_TAG);
                body.awake = true;
                _woken.push_back(index);
            }
        }
    }
    // Bullet's iteration count is per world: the most demanding awake body sets it for the step.
    solver.m_numIterations = anyAwake ? std::max(1, iterations) : _settings.defaultSolverIterations;
}

void BodyMotion::WriteBack() {
    for (std::size_t i = 0; i < _order.size(); ++i) {
        PrefetchAhead(_bodies, _order, i, Pose | BulletPose);
        const OrderEntry& entry = _order[i];
        Body& body = _bodies[static_cast<std::size_t>(entry.body)];
        if (!IsCurrent(_bodies, entry) || !body.inWorld)
            continue;
        const bool moved = (body.kind == BodyKind::Dynamic && body.rigid->isActive()) ||
                           (body.kind == BodyKind::Kinematic && body.movedByBody);
        if (!moved)
            continue;
        const btTransform& bodyPose = body.rigid->getWorldTransform();
        const btTransform objectPose = body.offsetIsIdentity ? bodyPose : bodyPose * body.inverseOffset;
        Engine::Transform& transform = body.anchor->Transform();
        SetWorldPose(transform, ToGlm(objectPose.getOrigin()), ToGlm(objectPose.getRotation()));
        // Kept unbuilt: nobody reads these matrices before the next step, which mostly finds them
        // unchanged without building them either.
        body.lastPose.KeepLocal(transform, 1);
        body.movedByBody = false;
        if (body.childObjects) {
            for (int slotIndex : body.slots) {
                ColliderSlot& slot = _slots[static_cast<std::size_t>(slotIndex)];
                const Engine::Transform& object = slot.collider->GameObject().Transform();
                if (&object == &transform)
                    continue;
                if (object.Parent() == &transform)
                    slot.lastPose.KeepLocal(object, 2);
                else
                    slot.lastPose.Keep(object.LocalToWorldMatrix());
            }
        }
        FollowOwner(body);
    }
}

void BodyMotion::Settle() {
    for (int index : _woken) {
        Body& body = _bodies[static_cast<std::size_t>(index)];
        if (body.used && body.awake && body.kind != BodyKind::Dynamic && body.kind != BodyKind::Kinematic)
            body.rigid->forceActivationState(ISLAND_SLEEPING);
        body.awake = false;
    }
    _woken.clear();
}

void BodyMotion::FollowOwner(Body& owner) {
    if (!owner.carriesTriggers)
        return;
    for (int index : owner.triggers) {
        Body& trigger = _bodies[static_cast<std::size_t>(index)];
        if (!trigger.inWorld || trigger.dirty)
            continue;
        const Engine::Transform& transform = trigger.anchor->Transform();
        if (!trigger.lastPose.Moved(transform))
            continue;
        const glm::mat4& matrix = transform.LocalToWorldMatrix();
        trigger.lastPose.Keep(matrix);
        const WorldPose pose = Decompose(matrix);
        if (pose.scale != trigger.lastScale) {
            trigger.dirty = true;
            continue;
        }
        _builder.Place(trigger, pose, true, false);
        // It moves with a body: its activity follows the body's, not a one-step wake.
        trigger.wakeOnce = false;
    }
}

}  // namespace Engine::PhysicsDetail
