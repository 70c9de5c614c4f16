/*
 * Runs an object's motion through a physics world while the component is enabled, and falls back
 * on stored values or the Transform while it is not registered. Calls look the Bullet body up
 * afresh through _world and _body instead of holding a pointer to it. Setters write _settings
 * first and then notify the BodyStore, which is handed only this component. Velocities are read
 * from Bullet while registered, from the component's own fields otherwise, and pose changes go
 * through the store as a teleport or a move.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyStore.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

using PhysicsDetail::ToBt;
using PhysicsDetail::ToGlm;

// Keeps the division by mass in AddForce away from zero.
constexpr float MinMass = 1e-7f;
// Closer than this to the explosion's (lowered) centre, a body is pushed straight up.
constexpr float MinExplosionDirection = 1e-6f;

}  // namespace

// The world pointer and the body indices take their in-class defaults, so the copy never refers to
// the original's record. The velocities come from the stored fields, not from Bullet through
// Velocity().
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _settings(other._settings),
      _velocity(other._velocity),
      _angularVelocity(other._angularVelocity) {}

// Tests _world alone, not Registered(): a world can still know a component whose _body is -1.
Rigidbody::~Rigidbody() {
    if (_world != nullptr)
        _world->ForgetRigidbody(*this);
}

// Null means unregistered; callers then use the stored value or do nothing.
btRigidBody* Rigidbody::Rigid() const {
    return Registered() ? _world->Bodies().RigidOf(*this) : nullptr;
}

void Rigidbody::SettingsChanged() {
    if (Registered())
        _world->Bodies().RigidbodyChanged(*this);
}

void Rigidbody::MotionSettingsChanged() {
    // Mirrored in the body's record, which the step reads instead of this component.
    if (Registered())
        _world->Bodies().RigidbodyMotionChanged(*this);
}

// Without a world the component stays unregistered. Nothing in these methods assigns _world or
// _body; the world and the store do that as friends.
void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::WorldFor(*this))
        world->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (_world != nullptr)
        _world->RemoveRigidbody(*this);
}

// ---- Settings ----

void Rigidbody::SetMass(float mass) {
    // Written as a negated >= so that NaN fails as well, while infinity is caught by isfinite.
    // Thus 0, -2 and NaN all become 1e-7.
    if (!(mass >= MinMass) || !std::isfinite(mass)) {
        Log::WarningFormat("mass {0} of \"{1}\" is not a positive number; {2} is used", mass,
                           GameObject().Name(), MinMass);
        mass = MinMass;
    }
    // Compared after the clamp: setting 0 twice warns twice but notifies the store at most once.
    if (mass == _settings.mass)
        return;
    _settings.mass = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag becomes 0. The isfinite test is needed because max alone would let positive
    // infinity through.
    _settings.drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    MotionSettingsChanged();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _settings.angularDrag = std::isfinite(angularDrag) ? std::max(0.0f, angularDrag) : 0.0f;
    MotionSettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == _settings.useGravity)
        return;
    _settings.useGravity = useGravity;
    SettingsChanged();
}

void Rigidbody::SetSolverIterations(int iterations) {
    _settings.solverIterations = std::max(1, iterations);
    MotionSettingsChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == _settings.isKinematic)
        return;
    _settings.isKinematic = kinematic;
    SettingsChanged();
}

// ---- Motion ----

glm::vec3 Rigidbody::Velocity() const {
    const btRigidBody* rigid = Rigid();
    return rigid != nullptr ? ToGlm(rigid->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    btRigidBody* rigid = Rigid();
    // Comes before the kinematic test, so an unregistered kinematic body still stores the value,
    // while a registered one ignores it.
    if (rigid == nullptr) {
        _velocity = velocity;
        return;
    }
    if (_settings.isKinematic)
        return;
    rigid->setLinearVelocity(ToBt(velocity));
    // Bullet's setter leaves the activation state alone, so a sleeping body would hold the
    // velocity without moving. A zero velocity lets it sleep on.
    if (velocity != glm::vec3(0.0f))
        rigid->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const btRigidBody* rigid = Rigid();
    return rigid != nullptr ? ToGlm(rigid->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    btRigidBody* rigid = Rigid();
    if (rigid == nullptr) {
        _angularVelocity = angularVelocity;
        return;
    }
    if (_settings.isKinematic)
        return;
    rigid->setAngularVelocity(ToBt(angularVelocity));
    if (angularVelocity != glm::vec3(0.0f))
        rigid->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* rigid = Rigid();
    return rigid != nullptr && !_settings.isKinematic && rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    btRigidBody* rigid = Rigid();
    if (rigid == nullptr || _settings.isKinematic)
        return;
    // Motion and pending forces are cleared first, or the body would resume them when woken.
    rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid->clearForces();
    rigid->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    btRigidBody* rigid = Rigid();
    if (rigid != nullptr && !_settings.isKinematic)
        rigid->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* rigid = Rigid();
    if (rigid == nullptr || _settings.isKinematic)
        return;
    // The component's mass, not Bullet's: a body built at the next sync has none yet.
    const float mass = std::max(MinMass, _settings.mass);
    // The first two modes add to the force Bullet integrates in its step; the last two change the
    // velocity at once. With mass 2 and force 10: Force applies 10 N, Acceleration 20 N, Impulse
    // adds 5 m/s and VelocityChange 10 m/s.
    switch (mode) {
        case ForceMode::Force:
            rigid->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            rigid->applyCentralForce(ToBt(force * mass));
            break;
        case ForceMode::Impulse:
            rigid->setLinearVelocity(rigid->getLinearVelocity() + ToBt(force / mass));
            break;
        case ForceMode::VelocityChange:
            rigid->setLinearVelocity(rigid->getLinearVelocity() + ToBt(force));
            break;
    }
    // Unlike the velocity setters, this wakes the body even for a zero vector.
    rigid->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (Rigid() == nullptr || _settings.isKinematic)
        return;
    const PhysicsDetail::Body& record = *_world->Bodies().BodyOf(*this);
    // Bullet's centre of mass counts only once the record is in the world and not dirty; until
    // then the object's origin is used.
    const glm::vec3 body =
        record.inWorld && !record.dirty ? ToGlm(Rigid()->getCenterOfMassPosition()) : Transform().Position();
    const float distance = glm::length(body - center);
    if (radius > 0.0f && distance >= radius)
        return;
    // Measured from the real centre: force 100, radius 10 and distance 4 give 0.6, a push of 60. A
    // radius of 0 or less means full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Seen from a centre below the real one, the push tilts upwards.
    const glm::vec3 from = center - glm::vec3(0.0f, upwardsModifier, 0.0f);
    // With the centre at the origin, upwardsModifier 3 and the body at (4, 0, 0), this is (4, 3,
    // 0) and the direction (0.8, 0.6, 0).
    const glm::vec3 away = body - from;
    const float length = glm::length(away);
    const glm::vec3 direction = length > MinExplosionDirection ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

// ---- Pose ----

glm::vec3 Rigidbody::Position() const {
    return Registered() ? _world->Bodies().Position(*this) : Transform().Position();
}

// The store takes a whole pose, so the current rotation is passed along to leave it unchanged;
// SetRotation does the same with the position.
void Rigidbody::SetPosition(const glm::vec3& position) {
    if (Registered())
        _world->Bodies().Teleport(*this, position, Rotation());
    else
        Transform().SetPosition(position);
}

glm::quat Rigidbody::Rotation() const {
    return Registered() ? _world->Bodies().Rotation(*this) : Transform().Rotation();
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    if (Registered())
        _world->Bodies().Teleport(*this, Position(), rotation);
    else
        Transform().SetRotation(rotation);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (Registered())
        _world->Bodies().MoveTo(*this, position, Rotation());
    else
        Transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (Registered())
        _world->Bodies().MoveTo(*this, Position(), rotation);
    else
        Transform().SetRotation(rotation);
}

}  // namespace Engine
