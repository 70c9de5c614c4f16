#pragma once

#include "game/Objects/ContinuousZone.h"

struct AccelerationZoneParams {
    bool apply = false;
    float force = 1.0f;     // factor on the speed at every step
    float minSpeed = 0.0f;  // m/s; a slower body is raised to it, same direction
};

// A zone that scales the speed of what is inside it at every step (slowing or speeding it), and
// raises anything slower than a minimum speed to that speed.
class ContinuousAccelerationZone : public ContinuousZone<ContinuousAccelerationZone, AccelerationZoneParams> {
public:
    ContinuousAccelerationZone(const PhysicConfig* config, const Params& forObjects, const Params& forPlayer,
                               std::vector<TouchedColor*> colors = {})
        : ContinuousZone(config, forObjects, forPlayer, std::move(colors)) {}

protected:
    bool IsImpact(bool isPlayer) const override;
    void Act(Engine::Rigidbody& body, const Params& p) override;
};
