#include "engine/physics/detail/TriggerOverlaps.h"

#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/detail/BodyStore.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine::PhysicsDetail {
namespace {

// Below this a cross-product axis comes from two nearly parallel edges and says nothing.
constexpr btScalar ParallelEpsilon = btScalar(1e-6);

// An oriented box: centre, axes (the basis' columns) and half extents.
struct OrientedBox {
    btVector3 center;
    btMatrix3x3 axes;
    btVector3 half;
};

OrientedBox BoxOf(const btTransform& frame, const btVector3& localCenter, const btVector3& half) {
    return {frame(localCenter), frame.getBasis(), half};
}

// Separating-axis test of two oriented boxes: the three axes of each and their nine cross products.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    // b's axes and centre in a's frame.
    const btMatrix3x3 r = a.axes.transposeTimes(b.axes);
    const btVector3 t = a.axes.transpose() * (b.center - a.center);
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            absR[i][j] = btFabs(r[i][j]) + ParallelEpsilon;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (btFabs(t[i]) > a.half[i] + rb)
            return false;
        inside = inside && btFabs(t[i]) + rb <= a.half[i];
    }
    // Held whole by a (the usual case of a play area and its objects): no axis can separate them.
    if (inside)
        return true;
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        const btScalar distance = btFabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (distance > ra + b.half[j])
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const btScalar rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            const btScalar distance = btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (distance > ra + rb)
                return false;
        }
    }
    return true;
}

// A sphere against a box: the distance from its centre to the box's nearest point.
bool SphereOverlapsBox(const OrientedBox& box, const btVector3& center, btScalar reach) {
    const btVector3 local = box.axes.transpose() * (center - box.center);
    btVector3 outside(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        outside[i] = std::max(btFabs(local[i]) - box.half[i], btScalar(0));
    return outside.length2() <= reach * reach;
}

bool ShapeOverlapsBox(const btCollisionShape& shape, const btTransform& frame, const OrientedBox& trigger,
                      btScalar offset) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // The margin of our boxes lies inside their extents.
            const auto& box = static_cast<const btBoxShape&>(shape);
            const OrientedBox grown{trigger.center, trigger.axes,
                                    trigger.half + btVector3(offset, offset, offset)};
            return BoxesOverlap(grown,
                                BoxOf(frame, btVector3(0.0f, 0.0f, 0.0f), box.getHalfExtentsWithMargin()));
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const auto& sphere = static_cast<const btSphereShape&>(shape);
            return SphereOverlapsBox(trigger, frame.getOrigin(), sphere.getRadius() + offset);
        }
        default: {
            btVector3 min;
            btVector3 max;
            shape.getAabb(btTransform::getIdentity(), min, max);
            const OrientedBox grown{trigger.center, trigger.axes,
                                    trigger.half + btVector3(offset, offset, offset)};
            return BoxesOverlap(grown,
                                BoxOf(frame, (min + max) * btScalar(0.5), (max - min) * btScalar(0.5)));
        }
    }
}

// Whether an axis-aligned trigger box, grown by the contact offset, holds the whole of a body by
// its broadphase box: Bullet keeps that box up to date for the step, around the body (and its
// motion) plus its contact threshold on every side.
bool Aligned(const btMatrix3x3& axes) {
    return axes[0][0] == 1 && axes[1][1] == 1 && axes[2][2] == 1 && axes[0][1] == 0 && axes[0][2] == 0 &&
           axes[1][0] == 0 && axes[1][2] == 0 && axes[2][0] == 0 && axes[2][1] == 0;
}

// How far past the box a body's broadphase box may reach and still lie within the contact offset.
btVector3 Reach(const OrientedBox& box, btScalar offset) {
    return box.half + btVector3(offset, offset, offset) +
           btVector3(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
}

// An axis-aligned trigger holds a body whole when the body's broadphase box lies inside it.
bool HoldsWhole(const btVector3& min, const btVector3& max, const btBroadphaseProxy& proxy) {
    return proxy.m_aabbMin.x() >= min.x() && proxy.m_aabbMin.y() >= min.y() &&
           proxy.m_aabbMin.z() >= min.z() && proxy.m_aabbMax.x() <= max.x() &&
           proxy.m_aabbMax.y() <= max.y() && proxy.m_aabbMax.z() <= max.z();
}

}  // namespace

TriggerOverlaps::TriggerOverlaps(const BodyStore& bodies, const PhysicsWorldSettings& settings)
    : _bodies(bodies), _contactOffset(settings.contactOffset) {
    _overlapping.reserve(settings.expectedContacts);
    _untested.reserve(settings.expectedContacts);
}

void TriggerOverlaps::BeginStep() {
    _overlapping.clear();
    _untested.clear();
    _frame.body = -1;
}

const TriggerOverlaps::TriggerFrame& TriggerOverlaps::FrameOf(int triggerIndex) {
    if (_frame.body == triggerIndex)
        return _frame;
    const Body& trigger = _bodies.BodyAt(triggerIndex);
    const auto& triggerShape = static_cast<const btBoxShape&>(*trigger.rigid->getCollisionShape());
    const OrientedBox box = BoxOf(trigger.rigid->getWorldTransform(), btVector3(0.0f, 0.0f, 0.0f),
                                  triggerShape.getHalfExtentsWithMargin());
    _frame.body = triggerIndex;
    _frame.slot = trigger.childSlots.front();
    _frame.id = _bodies.Slot(_frame.slot).id;
    _frame.center = box.center;
    _frame.axes = box.axes;
    _frame.half = box.half;
    _frame.aligned = Aligned(box.axes);
    const btVector3 reach = Reach(box, _contactOffset);
    _frame.reachMin = box.center - reach;
    _frame.reachMax = box.center + reach;
    return _frame;
}

bool TriggerOverlaps::IsBoxTrigger(int index) const {
    if (index == _frame.body)
        return true;
    const Body& body = _bodies.BodyAt(index);
    return body.kind == BodyKind::Trigger && body.childSlots.size() == 1 &&
           body.rigid->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

bool TriggerOverlaps::Intercept(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Triggers carry no contact response: most pairs are told apart here, without their records.
    if (((object0->getCollisionFlags() | object1->getCollisionFlags()) &
         btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0)
        return false;
    if (object0->getUserPointer() != &_bodies || object1->getUserPointer() != &_bodies)
        return false;
    const int body0 = object0->getUserIndex();
    const int body1 = object1->getUserIndex();
    int trigger;
    int other;
    // Only a side without contact response can be the trigger: the other side's record is not read.
    const bool maybe0 = (object0->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    const bool maybe1 = (object1->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    if (maybe0 && IsBoxTrigger(body0)) {
        trigger = body0;
        other = body1;
    } else if (maybe1 && IsBoxTrigger(body1)) {
        trigger = body1;
        other = body0;
    } else {
        return false;
    }
    if (pair.m_algorithm != nullptr) {
        // Made while the trigger had another shape: its manifold goes with it.
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    if (trigger == body0)
        Meet(trigger, other, *object0, *object1, dispatcher);
    else
        Meet(trigger, other, *object1, *object0, dispatcher);
    return true;
}

void TriggerOverlaps::Meet(int trigger, int other, const btCollisionObject& triggerObject,
                           const btCollisionObject& otherObject, btCollisionDispatcher& dispatcher) {
    // Bullet's own rule for which pairs it looks at in a step.
    if (!dispatcher.needsCollision(&triggerObject, &otherObject)) {
        _untested.push_back({trigger, other});
        return;
    }
    Test(trigger, other, otherObject);
}

void TriggerOverlaps::BeforePairs(btCollisionDispatcher& dispatcher) {
    if (!_bodies.Areas().empty())
        TestAreas(dispatcher);
}

void TriggerOverlaps::TestAreas(btCollisionDispatcher& dispatcher) {
    const std::vector<OrderEntry>& order = _bodies.Order();
    _liveAreas.clear();
    for (const OrderEntry& entry : _bodies.Areas()) {
        if (!_bodies.Current(entry))
            continue;
        const Body& area = _bodies.BodyAt(entry.body);
        if (area.area && area.inWorld && area.hasShape)
            _liveAreas.push_back(entry.body);
    }
    if (_liveAreas.empty())
        return;
    // Three hops per body (record, Bullet object, broadphase proxy), asked for ahead in turn.
    constexpr std::size_t RecordsAhead = 12;
    constexpr std::size_t ObjectsAhead = 6;
    constexpr std::size_t ProxiesAhead = 3;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + RecordsAhead < order.size())
            __builtin_prefetch(&_bodies.BodyAt(order[i + RecordsAhead].body));
        if (i + ObjectsAhead < order.size()) {
            // Its pose, proxy and flags, activation and collide-with fields, in Bullet 3's layout.
            const char* rigid =
                reinterpret_cast<const char*>(_bodies.BodyAt(order[i + ObjectsAhead].body).rigid.get());
            __builtin_prefetch(rigid);
            __builtin_prefetch(rigid + 64);
            __builtin_prefetch(rigid + 192);
            __builtin_prefetch(rigid + 256);
        }
        if (i + ProxiesAhead < order.size()) {
            if (const btRigidBody* rigid = _bodies.BodyAt(order[i + ProxiesAhead].body).rigid.get())
                __builtin_prefetch(rigid->getBroadphaseHandle());
        }
        const OrderEntry& entry = order[i];
        if (!_bodies.Current(entry))
            continue;
        const Body& body = _bodies.BodyAt(entry.body);
        // Static pieces never meet a static trigger.
        if (!body.inWorld || !body.hasShape || body.kind == BodyKind::Static ||
            (body.kind == BodyKind::Trigger && body.owner < 0))
            continue;
        const btCollisionObject& object = *body.rigid;
        const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
        for (int areaIndex : _liveAreas) {
            const btCollisionObject& areaObject = *_bodies.BodyAt(areaIndex).rigid;
            const btBroadphaseProxy& areaProxy = *areaObject.getBroadphaseHandle();
            if (!TestAabbAgainstAabb2(areaProxy.m_aabbMin, areaProxy.m_aabbMax, proxy.m_aabbMin,
                                      proxy.m_aabbMax) ||
                !_bodies.Rules().ShouldPair(areaIndex, entry.body))
                continue;
            Meet(areaIndex, entry.body, areaObject, object, dispatcher);
        }
    }
}

void TriggerOverlaps::Test(int triggerIndex, int otherIndex, const btCollisionObject& otherObject) {
    const TriggerFrame& frame = FrameOf(triggerIndex);
    const OrientedBox box{frame.center, frame.axes, frame.half};
    const int triggerSlot = frame.slot;
    const std::uint32_t triggerId = frame.id;
    const auto add = [&](int slot) {
        _overlapping.push_back({triggerSlot, slot, triggerId, _bodies.Slot(slot).id});
    };
    const btCollisionShape& shape = *otherObject.getCollisionShape();
    const btTransform& pose = otherObject.getWorldTransform();
    // A body of one collider is known from its Bullet object alone (its record is not read).
    const int only = otherObject.getUserIndex2();
    if (frame.aligned && HoldsWhole(frame.reachMin, frame.reachMax, *otherObject.getBroadphaseHandle())) {
        // Its broadphase box, which holds all of it, lies inside: every collider overlaps.
        if (only >= 0) {
            _overlapping.push_back(
                {triggerSlot, only, triggerId, static_cast<std::uint32_t>(otherObject.getUserIndex3())});
            return;
        }
        for (int slot : _bodies.BodyAt(otherIndex).childSlots)
            add(slot);
        return;
    }
    const Body& other = _bodies.BodyAt(otherIndex);
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        const int children =
            std::min(compound.getNumChildShapes(), static_cast<int>(other.childSlots.size()));
        for (int i = 0; i < children; ++i) {
            if (ShapeOverlapsBox(*compound.getChildShape(i), pose * compound.getChildTransform(i), box,
                                 _contactOffset))
                add(other.childSlots[static_cast<std::size_t>(i)]);
        }
        return;
    }
    if (other.childSlots.empty())
        return;
    if (ShapeOverlapsBox(shape, pose, box, _contactOffset))
        add(other.childSlots.front());
}

}  // namespace Engine::PhysicsDetail
