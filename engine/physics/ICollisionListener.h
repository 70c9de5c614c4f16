#pragma once

#include "engine/core/LayerMask.h"

namespace Engine {

struct Collision;

// Implemented by a component that wants the contacts of the solid colliders of its object (and, on
// the object of a Rigidbody, those of every collider the body is made of). Called synchronously
// inside PhysicsWorld::Step: Enter in the step a contact begins, Exit in the step it is gone. Only
// components that are active and enabled are called. A listener that also wants to hear, every
// step, of the contacts that last implements ICollisionStayListener instead.
//
// When one side leaves the world (disabled, deactivated, destroyed, returned to a pool), the other
// side gets Exit in the next step, naming it while its component still exists (an exit whose
// partner has been freed is dropped); the side that left is not called again for those contacts.
class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
};

// A collision listener that is also called in every step between Enter and Exit while a contact
// lasts. Lasting contacts are most of a settled scene's, so only the types that declare this
// interface are handed them.
class ICollisionStayListener : public ICollisionListener {
public:
    virtual void OnCollisionStay(const Collision& collision) = 0;

    // The layers of the objects whose lasting contacts this listener wants (Collision::gameObject's
    // layer), asked when a contact begins and whenever components come or go: lasting contacts
    // with objects of other layers then cost nothing. Everything by default. Only a filter, and a
    // loose one: such a contact may still arrive (an object changing its components mid-step), so
    // OnCollisionStay keeps its own checks.
    virtual LayerMask StayLayers() const { return LayerMask::Everything(); }
};

}  // namespace Engine
