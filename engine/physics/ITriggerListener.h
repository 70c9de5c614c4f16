#pragma once

#include "engine/physics/ListenerDefaults.h"

namespace Engine {

class Collider;

// Implemented by a component that wants to know when a trigger collider and another collider start,
// keep and stop overlapping. Both sides are told: the trigger's object hears about the other
// collider, the other's object about the trigger. Same timing and rules as ICollisionListener.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    // As for collisions, a type that keeps this empty default is not called for lasting overlaps
    // again after the first time: an override must not call it.
    virtual void OnTriggerStay(Collider& other) {
        (void)other;
        PhysicsDetail::g_defaultStayReached = true;
    }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace Engine
