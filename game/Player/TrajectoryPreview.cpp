#include "game/Player/TrajectoryPreview.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/Level/PhysicConfig.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

// A solid sphere: I = 2/5 m r², so friction at the contact spins it up 5/2 as fast as it slows it.
constexpr float SpinUpPerSlowDown = 2.5f;
// Share of the rolling speed that the spin carries (I / (m r²)).
constexpr float SpinShare = 0.4f;
// How far under the ball's lowest point the floor may lie and still carry it.
constexpr float FloorSlack = 0.05f;

float StepFactor(float damping, float dt) {
    return damping > 0.0f ? 1.0f / (1.0f + dt * damping) : 1.0f;
}

}  // namespace

TrajectoryPreview::TrajectoryPreview(const PhysicConfig& physicConfig, const glm::vec3& gravity)
    : _fixedTime(physicConfig.FixedTime()),
      _dragTimePerStep(physicConfig.PlayerDragOvertimeScale()),
      _gravity(gravity) {
    const PhysicConfigSettings settings = physicConfig.Settings();
    _drag = settings.playerDragOvertime;
    _angularDrag = settings.playerAngularDragOvertime;
}

bool TrajectoryPreview::OnFloor(const glm::vec3& centre, const TrajectoryBall& ball, float restHeight,
                                const TrajectoryWorld& world) const {
    if (world.world == nullptr)
        return centre.y <= restHeight + FloorSlack;
    Engine::RaycastHit hit;
    return world.world->Raycast(centre, {0.0f, -1.0f, 0.0f}, ball.radius + FloorSlack, world.floors, hit);
}

std::size_t TrajectoryPreview::Compute(const TrajectoryBall& ball, const glm::vec3& impulse,
                                       std::span<glm::vec3> points, const TrajectoryWorld& world) const {
    if (!(ball.mass > 0.0f) || !(_fixedTime > 0.0f))
        return 0;
    const float dt = _fixedTime;
    const float g = glm::length(_gravity);
    glm::vec3 position = ball.position;
    glm::vec3 velocity = impulse / ball.mass;
    float spin = 0.0f;  // the spin's speed at the contact (ω r), along the motion
    bool onFloor = OnFloor(position, ball, ball.position.y, world);
    for (std::size_t step = 0; step < points.size(); ++step) {
        const float time = _dragTimePerStep * static_cast<float>(step);
        velocity += _gravity * dt;
        velocity *= StepFactor(_drag.Evaluate(time), dt);
        spin *= StepFactor(_angularDrag.Empty() ? ball.angularDrag : _angularDrag.Evaluate(time), dt);
        if (onFloor) {
            velocity.y = 0.0f;
            const float speed = glm::length(velocity);
            if (speed > 0.0f) {
                const glm::vec3 along = velocity / speed;
                const float slowDown = ball.friction * g * dt;
                float newSpeed = speed - slowDown;
                float newSpin = spin + SpinUpPerSlowDown * slowDown;
                if (newSpin >= newSpeed) {
                    // Rolling: the speed the linear and the spin momentum share about the contact.
                    newSpeed = (speed + SpinShare * spin) / (1.0f + SpinShare);
                    newSpin = newSpeed;
                }
                velocity = along * newSpeed;
                spin = newSpin;
            }
        }
        const glm::vec3 next = position + velocity * dt;
        if (world.world != nullptr) {
            const glm::vec3 move = next - position;
            const float length = glm::length(move);
            Engine::RaycastHit hit;
            if (length > 0.0f &&
                world.world->Raycast(position, move / length, length + ball.radius, world.obstacles, hit))
                return step;
        }
        position = next;
        points[step] = position;
        if (onFloor)
            onFloor = OnFloor(position, ball, ball.position.y, world);
    }
    return points.size();
}
