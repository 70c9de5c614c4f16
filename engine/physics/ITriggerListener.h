#pragma once

namespace Engine {

class Collider;

// Implemented by a component that wants to know when a trigger collider and another collider start
// and stop overlapping. Both sides are told: the trigger's object hears about the other collider,
// the other's object about the trigger. Same timing and rules as ICollisionListener; a listener
// that also wants every step of a lasting overlap implements ITriggerStayListener instead.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

// A trigger listener that is also called in every step between Enter and Exit while an overlap
// lasts.
class ITriggerStayListener : public ITriggerListener {
public:
    virtual void OnTriggerStay(Collider& other) = 0;
};

}  // namespace Engine
