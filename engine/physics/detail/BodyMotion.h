#pragma once

#include "engine/core/SceneGenerations.h"
#include "engine/physics/detail/BodyRecords.h"

#include <cstdint>
#include <vector>

struct btContactSolverInfo;

namespace Engine {
struct PhysicsWorldSettings;
}

namespace Engine::PhysicsDetail {

class BodyBuilder;

// The passes of a step between the Transforms and Bullet, over the bodies in creation order: moved
// Transforms and changed shapes going in, damping for the step length and the step's solver
// iterations, poses coming out with the triggers carried by each body, and static pieces woken for
// one step put back to sleep.
class BodyMotion {
public:
    BodyMotion(std::vector<Body>& bodies, std::vector<ColliderSlot>& slots,
               const std::vector<OrderEntry>& order, BodyBuilder& builder,
               const PhysicsWorldSettings& settings, const SceneGenerations& generations);

    // Follows what game code did to the Transforms since the last step: moved, rescaled or re-layered
    // bodies, and builds what is new or changed.
    void FollowTransforms();
    // The body follows its anchor's Transform at once (a teleport), unless it waits to be built.
    void Teleport(Body& body);
    // Damping for this step length, the step's solver iterations, activation of static pieces, and
    // the velocities bodies enter the step with.
    void Prepare(float dt, btContactSolverInfo& solver);
    // Dynamic bodies' poses to their Transforms (and kinematic moves).
    void WriteBack();
    // Puts the static pieces woken for this step back to sleep.
    void Settle();
    // The triggers that move with `owner` follow it.
    void FollowOwner(Body& owner);

private:
    // Some collider on a child object moved by itself (the records of those that did not move on).
    bool ChildObjectsMoved(const Body& body);

    std::vector<Body>& _bodies;
    std::vector<ColliderSlot>& _slots;
    const std::vector<OrderEntry>& _order;
    BodyBuilder& _builder;
    const PhysicsWorldSettings& _settings;
    std::vector<int> _woken;  // static pieces made active for the current step
    const SceneGenerations& _generations;
    std::uint64_t _seenLayerGeneration = ~std::uint64_t{0};  // the scene's at the last follow
};

}  // namespace Engine::PhysicsDetail
