/*
 * Decides whether a zone changes a body's speed and applies one step of that change. The base
 * class asks IsImpact on entry and calls Act while the body stays inside.
 */
#include "game/Objects/ContinuousAccelerationZone.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Level/PhysicConfig.h"

#include <glm/geometric.hpp>

#include <cmath>

bool ContinuousAccelerationZone::IsImpact(bool isPlayer) const {
    const Params& p = ParametersFor(isPlayer);
    if (!p.apply)
        return false;
    if (1.0f < p.force && p.force < 1.001f && p.minSpeed <= 0.001f)
        return false;
    if (0.999f < p.force && p.force < 1.0f)
        return false;
    return true;
}

void ContinuousAccelerationZone::Act(Engine::Rigidbody& body, const Params& p) {
    const glm::vec3 velocity = body.Velocity();
    const float sqrSpeed = glm::dot(velocity, velocity);
    // With a minimum of 5, (3, 0, 0) has 9 < 25 and becomes (5, 0, 0); the factor is not applied
    // in that step.
    if (sqrSpeed < p.minSpeed * p.minSpeed) {
        // A body at rest has no direction and stays at rest.
        const glm::vec3 direction = sqrSpeed > 0.0f ? velocity / std::sqrt(sqrSpeed) : glm::vec3(0.0f);
        body.SetVelocity(direction * p.minSpeed);
    } else {
        body.SetVelocity(velocity * p.force);
        if (p.force > 1.0f)
            _physicConfig->LimitVelocity(body);
    }
}
