/*
 * Carries out the changes to an object that its scene has to follow: layer, active flag and
 * component list. SetLayer and Attach raise counters in the scene's _generations, while SetActive
 * and Attach leave the follow-up work to the scene's Refresh methods.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(ConstructionKey, Engine::Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::WarningFormat("layer {0} is out of range 0..31 for \"{1}\"; kept {2}", layer, _name, _layer);
        return;
    }
    if (layer != _layer)
        ++_scene->_generations->layers;
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed)
        return;
    _activeSelf = active;
    _scene->RefreshActive(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added._gameObject = this;
    // A component added to a destroyed object starts out destroyed, so GetComponent skips it.
    added._destroyed = _destroyed;
    if (_destroyed)
        ++_scene->_generations->destroyed;
    _components.push_back(std::move(component));
    ++_scene->_generations->componentLists;
    _scene->Register(added);
    _scene->RefreshComponent(added);
}

}  // namespace Engine
