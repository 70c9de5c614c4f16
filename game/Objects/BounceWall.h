#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ICollisionListener.h"

class PhysicConfig;

// A surface that scales the speed of what bounces off it, when the contact ends: the ball by
// `playerForce`, anything else by `objectForce`. Factors within a thousandth of 1 (but not 1
// itself) leave the body alone; a speed-up is capped by the physics tuning's maximum speed.
class BounceWall : public Engine::ComponentT<BounceWall>, public Engine::ICollisionListener {
public:
    // `config` must outlive the component.
    BounceWall(const PhysicConfig* config, float forObjects, float forPlayer)
        : objectForce(forObjects), playerForce(forPlayer), _physicConfig(config) {}

    void OnCollisionExit(const Engine::Collision& collision) override;

    float objectForce = 1.0f;  // factor on the speed of objects
    float playerForce = 1.0f;  // factor on the speed of the ball

private:
    const PhysicConfig* _physicConfig;
};
