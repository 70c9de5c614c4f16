#pragma once

#include "engine/physics/detail/BulletWorld.h"

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

#include <cstdint>
#include <vector>

class btCollisionObject;

namespace Engine {
struct PhysicsWorldSettings;
}

namespace Engine::PhysicsDetail {

class BodyStore;

// Decides whether a box trigger and a body overlap without Bullet's narrowphase: a large trigger
// (the play area) overlaps every object, and a box-box manifold per object and step would cost as
// much as the rest of the step. Bullet creates no collision algorithm and no manifold for these
// pairs; the contact tracker takes the results from here instead.
//
// The rule, for a pair the broadphase keeps (the bodies' boxes overlap and the pair rules allow it)
// where at least one side is a trigger whose collider is a box:
//   - each collider of the other side is tested on its own (a compound's children one by one), so
//     the events name the collider that overlaps, as with any other contact;
//   - a box collider is tested exactly against the trigger's oriented box (separating axes), a
//     sphere exactly (closest point of the box); any other shape by its bounding box in its own
//     frame, which holds it whole, so such a collider may enter a little early near corners;
//   - surfaces up to the world's contact offset apart count as overlapping, as for contacts;
//   - poses are those the step starts from, as Bullet's own narrowphase sees them;
//   - a pair whose two sides are both asleep is not tested: it keeps what it had in the last step
//     (Bullet keeps a sleeping pair's manifold the same way), until the broadphase drops it.
// Other triggers (spheres, capsules, meshes...) go through Bullet as before.
//
// An area trigger (Collider::SetAreaTrigger) keeps no broadphase pair: once per step, before the
// pairs, one pass over the bodies meets it with each body the broadphase would have paired it
// with (boxes overlapping, pair rules allowing) by the same rule. Its overlaps are those of a
// broadphase pair, at a fraction of the cost when it holds most of the scene.
class TriggerOverlaps : public IPairInterceptor {
public:
    // Two collider slots found overlapping in this step.
    struct SlotPair {
        int trigger;
        int other;
        std::uint32_t triggerId;  // the slots' registration ids
        std::uint32_t otherId;
    };
    // Two bodies whose overlaps carry over from the last step untested.
    struct BodyPair {
        int trigger;
        int other;
    };

    TriggerOverlaps(const BodyStore& bodies, const PhysicsWorldSettings& settings);

    // Forgets the last step's findings; called before Bullet steps.
    void BeginStep();
    const std::vector<SlotPair>& Overlapping() const { return _overlapping; }
    const std::vector<BodyPair>& Untested() const { return _untested; }

    void BeforePairs(btCollisionDispatcher& dispatcher) override;
    bool Intercept(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) override;

private:
    // Meets the live area triggers with every body that moves or may move.
    void TestAreas(btCollisionDispatcher& dispatcher);
    // The one rule of both ways in: a pair both asleep keeps its last findings, any other is tested.
    void Meet(int trigger, int other, const btCollisionObject& triggerObject,
              const btCollisionObject& otherObject, btCollisionDispatcher& dispatcher);
    bool IsBoxTrigger(int body) const;
    void Test(int trigger, int other, const btCollisionObject& otherObject);

    // The last box trigger tested in this step, as every pair with it needs it: a play area meets
    // every object, one pair after another.
    struct TriggerFrame {
        int body = -1;
        int slot = -1;
        std::uint32_t id = 0;
        btVector3 center;
        btMatrix3x3 axes;
        btVector3 half;
        bool aligned = false;
        btVector3 reachMin;  // the box grown by the offsets, when aligned
        btVector3 reachMax;
    };
    const TriggerFrame& FrameOf(int trigger);
    TriggerFrame _frame;

    const BodyStore& _bodies;
    float _contactOffset;
    std::vector<SlotPair> _overlapping;
    std::vector<BodyPair> _untested;
    std::vector<int> _liveAreas;  // this step's, scratch
};

}  // namespace Engine::PhysicsDetail
