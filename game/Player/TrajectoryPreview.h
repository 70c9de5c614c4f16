#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/LayerMask.h"

#include <glm/vec3.hpp>

#include <span>

namespace Engine {
class PhysicsWorld;
}
class PhysicConfig;

// The ball as the preview integrates it.
struct TrajectoryBall {
    glm::vec3 position{0.0f};   // world, the centre at rest before the launch
    float mass = 1.0f;          // kg
    float radius = 0.5f;        // world units
    float friction = 0.5f;      // Coulomb coefficient with the floor, combined as the world combines it
    float angularDrag = 0.05f;  // 1/s, the body's own, used when the tuning has no curve for it
};

// Where the preview may look for the floor under the ball and for the first obstacle in its way.
// Without a world the floor is the plane the ball rests on and nothing is in the way.
struct TrajectoryWorld {
    const Engine::PhysicsWorld* world = nullptr;
    Engine::LayerMask floors;     // what carries the ball
    Engine::LayerMask obstacles;  // what ends the preview (the first contact)
};

// The flight a launch impulse gives the ball, step by fixed step, integrated as the physics world
// steps the real ball: the runtime's damping of the ball for each step since the launch, the
// world's gravity off the floor, and on it the floor's friction, which slows a sliding ball until
// it rolls and then lets only the angular damping slow it. It stops at the first obstacle the ball
// would touch, so the points match the real flight until that first contact.
class TrajectoryPreview {
public:
    TrajectoryPreview(const PhysicConfig& physicConfig, const glm::vec3& gravity);

    // The ball's centre after each of the first points.size() steps of the launch `impulse`;
    // returns how many were filled (fewer when an obstacle comes first).
    std::size_t Compute(const TrajectoryBall& ball, const glm::vec3& impulse, std::span<glm::vec3> points,
                        const TrajectoryWorld& world = {}) const;

    float FixedTime() const { return _fixedTime; }

private:
    bool OnFloor(const glm::vec3& centre, const TrajectoryBall& ball, float restHeight,
                 const TrajectoryWorld& world) const;

    float _fixedTime;
    float _dragTimePerStep;
    Engine::AnimationCurve _drag;
    Engine::AnimationCurve _angularDrag;
    glm::vec3 _gravity;
};
