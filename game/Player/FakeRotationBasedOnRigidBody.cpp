/*
 * Eases a per-frame Euler turn towards the body's velocity and adds it to the visual's rotation; a
 * kinematic body stops the turn at once, without easing.
 */
#include "game/Player/FakeRotationBasedOnRigidBody.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

void FakeRotationBasedOnRigidBody::Update() {
    if (_rigidbody == nullptr)
        return;
    if (_rigidbody->IsKinematic()) {
        _angularVelocity = glm::vec3(0.0f);
    } else {
        const glm::vec3 v = _rigidbody->Velocity();
        const float t = std::clamp(Engine::Time::DeltaTime() * _rotationSpeed, 0.0f, 1.0f);
        // A velocity of (0, 0, 2) aims at (2, 0, 0), a forward roll about x; (3, 0, 0) aims at (0,
        // 0, -3).
        _angularVelocity += (glm::vec3(v.z, 0.0f, -v.x) - _angularVelocity) * t;
    }
    Engine::Transform& transform = Transform();
    // The new turn multiplies from the left, so it acts about world axes, not the visual's already
    // rotated ones.
    transform.SetRotation(Engine::Transform::EulerToQuaternion(_angularVelocity) * transform.Rotation());
}

void FakeRotationBasedOnRigidBody::OnCloned(const Engine::CloneMap& map) {
    _rigidbody = map.Remap(_rigidbody);
}
