#pragma once

#include "game/Objects/ContinuousZone.h"

struct BoosterZoneParams {
    bool apply = false;
    float force = 1.0f;  // m/s added along the zone's forward at every step
};

// A zone that pushes what is inside it along the zone's forward direction at every step.
class ContinuousBoosterZone : public ContinuousZone<ContinuousBoosterZone, BoosterZoneParams> {
public:
    ContinuousBoosterZone(const PhysicConfig* config, const Params& forObjects, const Params& forPlayer,
                          std::vector<TouchedColor*> colors = {})
        : ContinuousZone(config, forObjects, forPlayer, std::move(colors)) {}

protected:
    bool IsImpact(bool isPlayer) const override;
    void Act(Engine::Rigidbody& body, const Params& p) override;
};
