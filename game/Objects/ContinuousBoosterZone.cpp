#include "game/Objects/ContinuousBoosterZone.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Level/PhysicConfig.h"

bool ContinuousBoosterZone::IsImpact(bool isPlayer) const {
    const Params& p = isPlayer ? playerParameters : objectParameters;
    if (!p.apply)
        return false;
    if (1.0f < p.force && p.force < 1.001f)
        return false;
    if (0.999f < p.force && p.force < 1.0f)
        return false;
    return true;
}

void ContinuousBoosterZone::OnPlayerStay(Engine::Collider& other, Targets& targets) {
    Stay(other, targets, playerParameters);
}

void ContinuousBoosterZone::OnObjectStay(Engine::Collider& other, Targets& targets) {
    Stay(other, targets, objectParameters);
}

void ContinuousBoosterZone::Stay(Engine::Collider& other, Targets& targets, const Params& p) {
    Engine::Rigidbody* const* found = targets.Find(&other.GameObject());
    if (found == nullptr)
        return;
    Engine::Rigidbody& body = **found;
    body.AddForce(Transform().Forward() * p.force, Engine::ForceMode::VelocityChange);
    _physicConfig->LimitVelocity(body);
}
