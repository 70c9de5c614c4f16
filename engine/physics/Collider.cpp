/*
 * Links a collider's component life to its world: enabling registers it, disabling takes it out,
 * and setters report changes only while a slot is held. A set _world with _slot at -1 means known
 * but not registered.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

// The registration fields keep their defaults; copied, they would make two colliders claim one
// slot.
Collider::Collider(const Collider& other)
    : Component(other),
      _isTrigger(other._isTrigger),
      _isAreaTrigger(other._isAreaTrigger),
      _material(other._material) {}

Collider::~Collider() {
    // Tests _world alone, since the world may still know a collider that holds no slot.
    if (_world != nullptr)
        _world->ForgetCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger)
        return;
    // Stored before RegisterAgain, so the collider is added back with the new value.
    _isTrigger = trigger;
    // A trigger is a separate kind of body.
    RegisterAgain();
}

void Collider::SetAreaTrigger(bool area) {
    if (_isAreaTrigger == area)
        return;
    _isAreaTrigger = area;
    // Its pairs are found another way.
    RegisterAgain();
}

void Collider::RegisterAgain() {
    if (_world != nullptr && _slot >= 0) {
        _world->RemoveCollider(*this);
        _world->AddCollider(*this);
    }
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    _material = material;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return _world != nullptr && _slot >= 0 ? _world->AttachedRigidbody(*this) : nullptr;
}

PhysicsWorld* Collider::World() const {
    return _slot >= 0 ? _world : nullptr;
}

void Collider::ShapeChanged() {
    if (_world != nullptr && _slot >= 0)
        _world->ColliderChanged(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::WorldFor(*this))
        world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world != nullptr)
        _world->RemoveCollider(*this);
}

}  // namespace Engine
