#pragma once

#include "game/Objects/ContinuousTriggerBehaviour.h"

// A zone that pushes what is inside it along the zone's forward direction at every step.
class ContinuousBoosterZone : public ContinuousTriggerBehaviour {
public:
    struct Params {
        bool apply = false;
        float force = 1.0f;  // m/s added along the zone's forward at every step
    };

    ContinuousBoosterZone(const PhysicConfig* config, const Params& objectParameters,
                          const Params& playerParameters, std::vector<TouchedColor*> colors = {})
        : ContinuousTriggerBehaviour(config, std::move(colors)),
          objectParameters(objectParameters),
          playerParameters(playerParameters) {}

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContinuousBoosterZone>(*this);
    }

    Params objectParameters;
    Params playerParameters;

protected:
    bool IsImpact(bool isPlayer) const override;
    void OnPlayerStay(Engine::Collider& other, Targets& targets) override;
    void OnObjectStay(Engine::Collider& other, Targets& targets) override;

private:
    void Stay(Engine::Collider& other, Targets& targets, const Params& p);
};
