#include "engine/physics/detail/PairRules.h"

#include "engine/physics/LayerCollisionMatrix.h"

#include <btBulletDynamicsCommon.h>

namespace Engine::PhysicsDetail {

PairRules::PairRules(const void* owner, const std::vector<Body>& bodies, const LayerCollisionMatrix& layers)
    : _owner(owner), _bodies(bodies), _layers(layers) {}

bool PairRules::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (object0->getUserPointer() != _owner || object1->getUserPointer() != _owner)
        return false;
    const int index0 = object0->getUserIndex();
    const int index1 = object1->getUserIndex();
    // Area triggers meet the bodies in their own pass (TriggerOverlaps), never through the broadphase.
    if (_bodies[static_cast<std::size_t>(index0)].area || _bodies[static_cast<std::size_t>(index1)].area)
        return false;
    return ShouldPair(index0, index1);
}

bool PairRules::ShouldPair(int indexA, int indexB) const {
    const Body& a = _bodies[static_cast<std::size_t>(indexA)];
    const Body& b = _bodies[static_cast<std::size_t>(indexB)];
    if (!a.hasShape || !b.hasShape)
        return false;
    const bool triggerA = a.kind == BodyKind::Trigger;
    const bool triggerB = b.kind == BodyKind::Trigger;
    // A body never meets itself, nor the triggers it carries.
    const int bodyOfA = triggerA ? a.owner : (a.kind == BodyKind::Static ? -1 : indexA);
    const int bodyOfB = triggerB ? b.owner : (b.kind == BodyKind::Static ? -1 : indexB);
    if (bodyOfA >= 0 && bodyOfA == bodyOfB)
        return false;
    // Two static pieces never meet; solid pieces meet only when one of them is dynamic.
    if (bodyOfA < 0 && bodyOfB < 0)
        return false;
    if (!triggerA && !triggerB && a.kind != BodyKind::Dynamic && b.kind != BodyKind::Dynamic)
        return false;
    return _layers.Get(a.layer, b.layer);
}

}  // namespace Engine::PhysicsDetail
