/*
 * Adds a fixed velocity along the zone's forward axis at each step, for bodies that IsImpact let
 * in on entry.
 */
#include "game/Objects/ContinuousBoosterZone.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Level/PhysicConfig.h"

bool ContinuousBoosterZone::IsImpact(bool isPlayer) const {
    const Params& p = ParametersFor(isPlayer);
    if (!p.apply)
        return false;
    if (1.0f < p.force && p.force < 1.001f)
        return false;
    if (0.999f < p.force && p.force < 1.0f)
        return false;
    return true;
}

void ContinuousBoosterZone::Act(Engine::Rigidbody& body, const Params& p) {
    body.AddForce(Transform().Forward() * p.force, Engine::ForceMode::VelocityChange);
    // Pushes add up: a force of 0.5 gives 5 m/s over ten steps, so the cap follows each one.
    _physicConfig->LimitVelocity(body);
}
