#pragma once

namespace Engine {

class Collider;

// Implemented by a component that wants to know when a trigger collider and another collider start,
// keep and stop overlapping. Both sides are told: the trigger's object hears about the other
// collider, the other's object about the trigger. Same timing and rules as ICollisionListener.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace Engine
