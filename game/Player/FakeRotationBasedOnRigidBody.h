#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Engine {
class Rigidbody;
}

// Rolls a visual according to the motion of a body: the turn eases towards the body's velocity
// (turned a quarter about the vertical) and is applied every frame in world space, in degrees.
class FakeRotationBasedOnRigidBody : public Engine::ComponentT<FakeRotationBasedOnRigidBody> {
public:
    // `rigidbody` must outlive the component (it is remapped when both are cloned together).
    FakeRotationBasedOnRigidBody(Engine::Rigidbody* rigidbody, float rotationSpeed)
        : _rigidbody(rigidbody), _rotationSpeed(rotationSpeed) {}

    glm::vec3 AngularVelocity() const { return _angularVelocity; }

protected:
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    glm::vec3 _angularVelocity{0.0f};  // degrees per frame, world axes
    Engine::Rigidbody* _rigidbody;
    float _rotationSpeed;  // 1/s, how fast the turn follows the velocity
};
