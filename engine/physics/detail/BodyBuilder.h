#pragma once

#include "engine/physics/detail/BodyRecords.h"
#include "engine/physics/detail/WorldPose.h"

#include <LinearMath/btScalar.h>
#include <LinearMath/btTransform.h>

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;

namespace Engine {
struct PhysicsWorldSettings;
}

namespace Engine::PhysicsDetail {

class BulletWorld;

// Turns a body record into Bullet state: each collider's shape at its world scale, the body's
// shape (one collider's own, or a compound around the centre of mass), mass, inertia, flags and
// material; places it from its anchor's transform and puts it into or takes it out of Bullet.
class BodyBuilder {
public:
    BodyBuilder(BulletWorld& bullet, const PhysicsWorldSettings& settings, std::vector<ColliderSlot>& slots);

    const glm::vec3& Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity) { _gravity = gravity; }

    // (Re)builds the body from its colliders and its anchor's current transform.
    void Build(Body& body);
    // The area triggers built so far (Collider::SetAreaTrigger); entries go stale with their bodies
    // and are dropped by the store.
    std::vector<OrderEntry>& Areas() { return _areas; }
    const std::vector<OrderEntry>& Areas() const { return _areas; }
    // Moves the body to the anchor's pose. A teleport leaves no velocity behind (a kinematic move
    // does: it pushes); `wake` wakes a dynamic body.
    void Place(Body& body, const WorldPose& anchorPose, bool teleport, bool wake);
    void AddToWorld(Body& body);
    void RemoveFromWorld(Body& body);
    // Out of play but kept: out of every pair and of the simulation, still in Bullet's world with
    // its broadphase proxy (Bullet cannot make one again without allocating).
    void Park(Body& body);
    // Its btRigidBody as a new one again, in the same place in Bullet's world and broadphase.
    void Renew(Body& body, bool staticPiece);

private:
    struct Child {
        int slot;
        btTransform transform;
        float volume;
    };

    void RefreshSlotShape(Body& body, ColliderSlot& slot, const WorldPose& objectPose);
    void BuildSingle(Body& body, const WorldPose& anchorPose);
    // A static box trigger asked to be met in the pass over the bodies (Collider::SetAreaTrigger).
    bool IsArea(const Body& body) const;
    void ListArea(const Body& body);
    void BuildRigid(Body& body, const WorldPose& anchorPose, std::unique_ptr<btCollisionShape>& stale);
    // The stale compound of a body back from the park, emptied for refilling, or null.
    static std::unique_ptr<btCompoundShape> ReuseCompound(const Body& body,
                                                          std::unique_ptr<btCollisionShape>& stale,
                                                          std::size_t children);
    void ApplyRigidbodySettings(Body& body, const btVector3& inertia);
    void ApplyMaterial(Body& body);

    BulletWorld& _bullet;
    std::vector<ColliderSlot>& _slots;
    glm::vec3 _gravity;
    std::vector<Child> _scratchChildren;
    std::vector<btScalar> _scratchMasses;
    std::vector<OrderEntry> _areas;
};

}  // namespace Engine::PhysicsDetail
