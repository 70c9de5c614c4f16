#pragma once

#include "game/Objects/ContinuousTriggerBehaviour.h"

// A zone that scales the speed of what is inside it at every step (slowing or speeding it), and
// raises anything slower than a minimum speed to that speed.
class ContinuousAccelerationZone : public ContinuousTriggerBehaviour {
public:
    struct Params {
        bool apply = false;
        float force = 1.0f;     // factor on the speed at every step
        float minSpeed = 0.0f;  // m/s; a slower body is raised to it, same direction
    };

    ContinuousAccelerationZone(const PhysicConfig* config, const Params& objectParameters,
                               const Params& playerParameters, std::vector<TouchedColor*> colors = {})
        : ContinuousTriggerBehaviour(config, std::move(colors)),
          objectParameters(objectParameters),
          playerParameters(playerParameters) {}

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContinuousAccelerationZone>(*this);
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
