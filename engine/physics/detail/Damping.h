#pragma once

namespace Engine::PhysicsDetail {

// Game damping: each step scales a velocity by 1 / (1 + dt × damping). Bullet scales it by
// (1 − b)^dt with b a float in 0..1. For one step length the two agree when
// b = 1 − (1 / (1 + dt × damping))^(1 / dt).
struct StepDamping {
    float bulletDamping = 0.0f;  // b, for btRigidBody::setDamping
    // Strong damping drives b so close to 1 that a float cannot hold it to better than about 1e-6
    // of the step factor; then Bullet's damping is left at 0 and this factor is applied to the
    // velocity directly, at the same point of the step. 1 when Bullet does the work.
    float directFactor = 1.0f;
};

StepDamping ConvertDamping(float damping, float dt);

}  // namespace Engine::PhysicsDetail
