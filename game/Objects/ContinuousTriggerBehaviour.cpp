/*
 * Keeps track of the bodies inside a trigger and hands them to the subclass hooks at each stay
 * event. An entering body is filed in the player or object table by its layer, stays there while
 * the hooks act on it, and is dropped on exit.
 */
#include "game/Objects/ContinuousTriggerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/Objects/TouchedColor.h"

#include <utility>

ContinuousTriggerBehaviour::ContinuousTriggerBehaviour(const PhysicConfig* config,
                                                       std::vector<TouchedColor*> colors)
    : _physicConfig(config), _colors(std::move(colors)) {}

// The target tables are not copied, so a clone does not inherit the bodies inside the original.
ContinuousTriggerBehaviour::ContinuousTriggerBehaviour(const ContinuousTriggerBehaviour& other)
    : Engine::Component(other),
      Engine::ITriggerStayListener(other),
      _physicConfig(other._physicConfig),
      _colors(other._colors) {}

void ContinuousTriggerBehaviour::Awake() {
    _playerLayer = Engine::LayerRegistry::Shared().NameToLayer("Player");
}

void ContinuousTriggerBehaviour::OnEnable() {
    objectTargets.Clear();
    playerTargets.Clear();
}

void ContinuousTriggerBehaviour::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.GameObject();
    const bool isPlayer = object.Layer() == _playerLayer;
    // Filtering happens only on entry: a refused body is in neither table.
    if (!IsImpact(isPlayer))
        return;
    Engine::Rigidbody* body = other.AttachedRigidbody();
    if (body == nullptr)
        return;
    Targets& targets = isPlayer ? playerTargets : objectTargets;
    // Tables are keyed by game object, so a second collider of the same object adds no entry.
    if (targets.Contains(&object)) {
        Engine::Log::Warning("already known gameobject ???");
        return;
    }
    targets.Set(&object, body);
    if (isPlayer) {
        for (TouchedColor* color : _colors)
            color->TouchedByPlayer(true);
    }
}

void ContinuousTriggerBehaviour::OnTriggerStay(Engine::Collider& other) {
    if (!playerTargets.Empty()) {
        for (TouchedColor* color : _colors) {
            // A colour still enabled is not touched again.
            if (!color->Enabled())
                color->TouchedByPlayer(false);
        }
        // The hook gets the whole table, and other may be an object rather than the player.
        OnPlayerStay(other, playerTargets);
    }
    if (!objectTargets.Empty())
        OnObjectStay(other, objectTargets);
}

void ContinuousTriggerBehaviour::OnTriggerExit(Engine::Collider& other) {
    // Erasing from both tables works even if the layer changed inside.
    objectTargets.Erase(&other.GameObject());
    playerTargets.Erase(&other.GameObject());
}

void ContinuousTriggerBehaviour::OnCloned(const Engine::CloneMap& map) {
    // The copied pointers still refer to the original's colours until remapped.
    for (TouchedColor*& color : _colors)
        color = map.Remap(color);
}
