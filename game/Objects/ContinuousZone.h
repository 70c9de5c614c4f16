#pragma once

#include "engine/physics/Collider.h"
#include "game/Objects/ContinuousTriggerBehaviour.h"

#include <memory>
#include <utility>
#include <vector>

// A zone acting at every step on the bodies inside it, with one set of parameters for level
// objects and one for the ball: `Derived` says what a step in the zone does to a body
// (`Act(body, params)`) and whether its parameters change anything (`IsImpact`).
template <class Derived, class P>
class ContinuousZone : public ContinuousTriggerBehaviour {
public:
    using Params = P;

    ContinuousZone(const PhysicConfig* config, const Params& forObjects, const Params& forPlayer,
                   std::vector<TouchedColor*> colors)
        : ContinuousTriggerBehaviour(config, std::move(colors)),
          objectParameters(forObjects),
          playerParameters(forPlayer) {}

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    Params objectParameters;
    Params playerParameters;

protected:
    const Params& ParametersFor(bool isPlayer) const {
        return isPlayer ? playerParameters : objectParameters;
    }
    virtual void Act(Engine::Rigidbody& body, const Params& p) = 0;

    void OnPlayerStay(Engine::Collider& other, Targets& targets) override {
        Stay(other, targets, playerParameters);
    }
    void OnObjectStay(Engine::Collider& other, Targets& targets) override {
        Stay(other, targets, objectParameters);
    }

private:
    void Stay(Engine::Collider& other, Targets& targets, const Params& p) {
        if (Engine::Rigidbody* const* found = targets.Find(&other.GameObject()))
            Act(**found, p);
    }
};
