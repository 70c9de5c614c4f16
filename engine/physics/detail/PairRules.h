#pragma once

#include "engine/physics/detail/BodyRecords.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <vector>

namespace Engine {
class LayerCollisionMatrix;
}

namespace Engine::PhysicsDetail {

// Which body pairs Bullet's broadphase keeps at all (see PhysicsWorld, "Which pairs meet"): layers
// that collide, a body never with itself nor with the triggers it carries, two static pieces
// never, solid pieces only when one of them is dynamic, and no body without a shape (a parked one
// included). An area trigger keeps no broadphase pair at all: ShouldPair still decides whom it meets
// in its own pass.
class PairRules : public btOverlapFilterCallback {
public:
    // `owner` is what the store's Bullet objects carry as user pointer.
    PairRules(const void* owner, const std::vector<Body>& bodies, const LayerCollisionMatrix& layers);

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    bool ShouldPair(int a, int b) const;

private:
    const void* _owner;
    const std::vector<Body>& _bodies;
    const LayerCollisionMatrix& _layers;
};

}  // namespace Engine::PhysicsDetail
