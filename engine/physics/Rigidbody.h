#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodySettings.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btRigidBody;

namespace Engine {

class PhysicsWorld;
namespace PhysicsDetail {
class BodyStore;
}

// A body simulated by the PhysicsWorld of its scene, made of the colliders on its object and on
// its children (down to any child with a Rigidbody of its own). It joins the world while enabled
// and active; its pose is written back to its Transform after every step, and a Transform moved by
// game code is pushed into the world by the next SyncTransforms (or Step).
//
// The body's centre of mass is the centre of its colliders (weighted by volume); Position() and
// Rotation() are those of the object, as in its Transform. While the body is not registered the
// settings and velocities are only stored, and forces are ignored.
class Rigidbody : public Component {
public:
    explicit Rigidbody(RigidbodySettings settings = {}) : _settings(settings) {}
    ~Rigidbody() override;

    const RigidbodySettings& Settings() const { return _settings; }

    float Mass() const { return _settings.mass; }
    void SetMass(float mass);
    // Linear damping (see RigidbodySettings::drag).
    float Drag() const { return _settings.drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _settings.angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _settings.useGravity; }
    void SetUseGravity(bool useGravity);
    int SolverIterations() const { return _settings.solverIterations; }
    void SetSolverIterations(int iterations);
    bool IsKinematic() const { return _settings.isKinematic; }
    void SetKinematic(bool kinematic);

    // m/s, of the centre of mass. Setting a non-zero velocity wakes the body.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // rad/s, world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    // True when the world has put the body to sleep (it stopped moving, or Sleep was called).
    bool IsSleeping() const;
    // Stops the body and puts it to sleep until something touches or wakes it.
    void Sleep();
    void WakeUp();

    // Ignored by kinematic and unregistered bodies; wakes a sleeping one. See ForceMode.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A push away from `center`, falling off linearly from `force` at the centre to nothing at
    // `radius` (measured to the body's centre of mass; radius 0: no fall-off). The direction is taken
    // from a centre lowered by `upwardsModifier`, which lifts what it pushes. With ForceMode::Force
    // the push is spread over the next step (an impulse of force × dt).
    void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The object's world pose. Setting either teleports the body (and its Transform) at once. Under a
    // mirroring parent the rotation is the proper rotation of the mirrored pose, which differs from
    // Transform::Rotation(); the two agree everywhere else.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // For kinematic bodies: moves the body to the pose over the next step, pushing what is in the way;
    // the Transform follows after that step. On a dynamic body these teleport like SetPosition.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Rigidbody>(*this); }

    // Copies the settings and stored velocities; the copy starts unregistered.
    Rigidbody(const Rigidbody& other);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::BodyStore;

    // The Bullet body while registered (it may not be in the simulation until the next sync).
    btRigidBody* Rigid() const;
    bool Registered() const { return _world != nullptr && _body >= 0; }
    void SettingsChanged();
    // Drag, angular drag or solver iterations: nothing to rebuild.
    void MotionSettingsChanged();

    RigidbodySettings _settings;
    glm::vec3 _velocity{0.0f};         // kept while unregistered
    glm::vec3 _angularVelocity{0.0f};  // kept while unregistered
    PhysicsWorld* _world = nullptr;    // the world that knows this component, while both live
    int _knownIndex = -1;              // place in that world's list of known bodies
    int _body = -1;                    // body record while registered, -1 when not
    int _parkedBody = -1;              // its body record kept for reuse while out of play, or -1
};

}  // namespace Engine
