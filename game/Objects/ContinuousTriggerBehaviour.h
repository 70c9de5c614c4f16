#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ITriggerListener.h"
#include "game/Objects/ObjectMap.h"

#include <vector>

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine
class PhysicConfig;
class TouchedColor;

// Base of the zones: a trigger that acts on the bodies inside it at every physics step, the ball
// and the objects each with their own parameters. While the ball is inside, the zone's colours
// flash.
class ContinuousTriggerBehaviour : public Engine::Component, public Engine::ITriggerStayListener {
public:
    using Targets = ObjectMap<Engine::Rigidbody*>;

    ~ContinuousTriggerBehaviour() override = default;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    const Targets& ObjectTargets() const { return objectTargets; }
    const Targets& PlayerTargets() const { return playerTargets; }

protected:
    // `config` must outlive the component; `colors` flash while the ball is inside.
    ContinuousTriggerBehaviour(const PhysicConfig* config, std::vector<TouchedColor*> colors);
    ContinuousTriggerBehaviour(const ContinuousTriggerBehaviour& other);

    // Whether the zone acts on the ball (isPlayer) or on objects at all.
    virtual bool IsImpact(bool isPlayer) const = 0;
    virtual void OnPlayerStay(Engine::Collider& other, Targets& targets) = 0;
    virtual void OnObjectStay(Engine::Collider& other, Targets& targets) = 0;

    void Awake() override;
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;

    const PhysicConfig* _physicConfig;
    std::vector<TouchedColor*> _colors;
    Targets objectTargets{8};
    Targets playerTargets{2};
    int _playerLayer = -1;
};
