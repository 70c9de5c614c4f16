#pragma once

#include "engine/physics/detail/ContactCollector.h"
#include "engine/physics/detail/ContactDelivery.h"
#include "engine/physics/detail/ContactDiff.h"
#include "engine/physics/detail/ListenerCache.h"

#include <cstddef>

class btCollisionDispatcher;

namespace Engine {
struct PhysicsWorldSettings;
}

namespace Engine::PhysicsDetail {

class BodyStore;
class TriggerOverlaps;

// Turns Bullet's contact manifolds into begin / stay / end callbacks, in three stages: collect the
// pairs touching after the step (ContactCollector), diff them against the previous step's
// (ContactDiff), call the listeners (ContactDelivery, finding them through ListenerCache). A steady
// step allocates nothing here.
//
// A collider that leaves the world (disabled, deactivated, destroyed, returned to a pool) simply
// stops appearing: its pairs end in the next step's diff, and the side still registered hears the
// exit, naming the one that left as long as its component exists. The side that left hears nothing
// more about those contacts, even when its object is already back in play. A component that has
// been freed is never called or named.
class ContactTracker {
public:
    ContactTracker(const BodyStore& bodies, const PhysicsWorldSettings& settings);

    // The pairs touching after the step just taken: Bullet's manifolds, and the trigger overlaps
    // decided without them.
    void Collect(btCollisionDispatcher& dispatcher, const TriggerOverlaps& triggers) {
        _pairs.Collect(dispatcher, triggers);
    }
    // Enter / stay / exit events from the previous step's pairs to these.
    void Diff() { _diff.Diff(_pairs); }
    // Calls the listeners. The event list is a snapshot: callbacks may change anything.
    void Deliver() { _delivery.Deliver(_diff.Events(), _diff.ListenersSeen()); }
    // Pairs that end without a step (the world is going away): forgotten, no callbacks.
    void Clear() {
        _pairs.Clear();
        _diff.Clear();
    }

    std::size_t PairCount() const { return _pairs.Now().order.size(); }

private:
    ContactCollector _pairs;
    ListenerCache _listeners;
    ContactDiff _diff;
    ContactDelivery _delivery;
};

}  // namespace Engine::PhysicsDetail
