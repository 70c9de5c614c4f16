#pragma once

#include "engine/core/LayerMask.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

class btRigidBody;

namespace Engine {

class Collider;
class Component;
class Rigidbody;
class Scene;

namespace PhysicsDetail {
class BodyStore;
class BulletWorld;
class ContactTracker;
class TriggerOverlaps;
}  // namespace PhysicsDetail

// The rigid-body world of one scene, over Bullet. It never steps by itself: the game calls
// Step(dt) for each fixed step, and each call advances the simulation by exactly dt, once.
//
// Finding the world: a world is attached to the scene it is created for, and the physics
// components of that scene (Rigidbody, the colliders) join it when they are enabled, leave it when
// disabled, deactivated or destroyed. Components enabled before the world exists join when it is
// created. One world per scene; several scenes (tests, benchmarks) may each have their own. The
// world may be destroyed before or after its scene. A body whose component leaves play without
// being destroyed (a pooled object) keeps its Bullet objects, out of every pair, for its return:
// it comes back as a new body would, without Bullet building anything again.
//
// One step reads top to bottom:
//   SyncTransforms   transforms moved by game code go into the world (kinematic pieces moved by
//                    their transform, pooled objects placed and activated), new colliders are built;
//   prepare          damping converted for this step length, the step's solver iterations (Bullet
//                    has one count per world: the largest SolverIterations() among awake dynamic
//                    bodies, or the default when none is awake);
//   simulate         Bullet's stepSimulation(dt, 0);
//   write back       every awake dynamic body's pose goes to its Transform;
//   contacts         manifolds diffed against the previous step; OnCollisionEnter/Stay/Exit and
//                    OnTriggerEnter/Stay/Exit delivered, in order of the colliders' ids (see
//                    ICollisionListener). A collider that left since the last step gets its exits here.
//
// Which pairs meet: layers that collide in the matrix, and then
//   - solid with solid when at least one of them is a dynamic body (static and kinematic pieces
//     never report contacts with each other);
//   - a trigger with anything (another trigger too) when at least one side moves with a Rigidbody;
//   - never two colliders of the same body, nor a body with the triggers it carries.
// A trigger that moves (or is resized, or appears) also sees bodies that are asleep.
// A box trigger decides its overlaps itself, without Bullet's narrowphase: boxes and spheres
// exactly, other shapes by their own bounding box (TriggerOverlaps has the rule).
//
// Sleep: a body whose speeds stay under the settings' thresholds for SleepDelay goes to sleep with
// the bodies it rests on; touching, forces, velocity changes and teleports wake it.
//
// Determinism: the same scene, inputs and step lengths give bit-identical results run after run, and
// in a world that has been Reset and re-populated in the same order.
class PhysicsWorld {
public:
    // Seconds a body must stay under the sleep thresholds before it sleeps. Bullet keeps this
    // process-wide, so it is the same for every world.
    static constexpr float SleepDelay = 0.4f;

    explicit PhysicsWorld(Scene& scene, PhysicsWorldSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world attached to the scene, or nullptr.
    static PhysicsWorld* Of(const Scene& scene);

    const PhysicsWorldSettings& Settings() const { return _settings; }

    // Advances the world by dt seconds (> 0), once. Ignored, with an error line, when called from a
    // physics callback.
    void Step(float dt);
    // Pushes moved transforms and new colliders into the world without stepping (Step does it first).
    void SyncTransforms();
    // Throws away Bullet's caches (pair lists, broadphase trees, contact points) and puts every body
    // back in creation order: from here on the world behaves like a new one holding the same bodies.
    void Reset();

    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);

    // Whether colliders on these layers meet (contacts and triggers). All pairs do by default.
    // Changes take effect at the next step, for pairs already touching too.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const { return _layers.Get(a, b); }
    // By name, through the scene's layer registry (the shared one); an unknown name is a warning.
    void SetLayerCollision(std::string_view a, std::string_view b, bool collide);

    // The nearest collider on a layer of `layerMask` that the ray from `origin` along `direction`
    // meets within maxDistance. Triggers are skipped unless hitTriggers. Sees the world as of the last
    // Step or SyncTransforms.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
                 RaycastHit& hit, bool hitTriggers = false) const;

    // Steps taken so far.
    std::uint64_t StepCount() const { return _stepCount; }
    // Bodies currently in the Bullet world (static pieces and triggers included).
    std::size_t BodyCount() const;
    // Collider pairs touching after the last step.
    std::size_t ContactPairCount() const;
    // The solver iteration count the last step used.
    int SolverIterationsOfLastStep() const;

private:
    friend class Collider;
    friend class Rigidbody;

    static PhysicsWorld* WorldFor(const Component& component);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ForgetCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    Rigidbody* AttachedRigidbody(const Collider& collider) const;
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void ForgetRigidbody(Rigidbody& rigidbody);
    PhysicsDetail::BodyStore& Bodies() { return *_bodies; }
    const PhysicsDetail::BodyStore& Bodies() const { return *_bodies; }

    void AdoptSceneComponents();
    // The scene is being torn down: stop answering for it, so that a later scene is not mistaken for it.
    void DetachIfSceneCloses();
    void Detach();

    Scene* _scene;
    PhysicsWorldSettings _settings;
    glm::vec3 _gravity;
    LayerCollisionMatrix _layers;
    std::unique_ptr<PhysicsDetail::BodyStore> _bodies;
    std::unique_ptr<PhysicsDetail::BulletWorld> _bullet;
    std::unique_ptr<PhysicsDetail::TriggerOverlaps> _triggers;
    std::unique_ptr<PhysicsDetail::ContactTracker> _contacts;
    std::uint64_t _stepCount = 0;
    bool _stepping = false;
    bool _attached = false;
    bool _layersChanged = false;
};

}  // namespace Engine
