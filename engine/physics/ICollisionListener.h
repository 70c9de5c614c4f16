#pragma once

namespace Engine {

struct Collision;

// Implemented by a component that wants the contacts of the solid colliders of its object (and, on
// the object of a Rigidbody, those of every collider the body is made of). Called synchronously
// inside PhysicsWorld::Step: Enter in the step a contact begins, Stay in every later step while it
// lasts, Exit in the step it is gone. Only components that are active and enabled are called.
class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
};

}  // namespace Engine
