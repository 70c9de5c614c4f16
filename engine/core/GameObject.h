#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

// An object of a scene: a name, a layer, a tag, an active flag, its Transform and its components.
// Created and owned by a Scene (Scene::CreateGameObject, Instantiate); never constructed directly.
// Inside this class `Transform` and `Scene` name the accessors; the types are spelt with `Engine::`.
class GameObject {
public:
    static constexpr const char* UntaggedTag = "Untagged";

    // Only a Scene can make one; the key keeps the constructor usable by std::make_unique.
    class ConstructionKey {
        friend class Engine::Scene;
        ConstructionKey() = default;
    };
    GameObject(ConstructionKey, Engine::Scene& scene, std::string name);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Layer index 0..31 (names live in LayerRegistry).
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // True from the moment the object (or an ancestor) is destroyed; it is freed at the scene's
    // next FlushDestroyed.
    bool IsDestroyed() const { return _destroyed; }

    Engine::Transform& Transform() { return _transform; }
    const Engine::Transform& Transform() const { return _transform; }
    Engine::Scene& Scene() const { return *_scene; }

    // Adds a component, constructed from args. It is awakened (and enabled) at once when this object
    // is active in hierarchy in a live scene.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // The first component of type T (or derived from it) on this object, destroyed ones excluded.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (component->_destroyed)
                continue;
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        }
        return nullptr;
    }

    // Every component of type T on this object; `out` is cleared first.
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        AppendComponents(out);
    }

    // Depth-first search of this object and its descendants. Inactive objects are skipped (with
    // their whole subtree) unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (_destroyed || (!includeInactive && !_activeInHierarchy))
            return nullptr;
        if (auto* match = GetComponent<T>())
            return match;
        for (std::size_t i = 0; i < _transform.ChildCount(); ++i) {
            if (auto* match = _transform.GetChild(i).GameObject().GetComponentInChildren<T>(includeInactive))
                return match;
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        AppendComponentsInChildren(out, includeInactive);
    }

    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components[index]; }

private:
    friend class Engine::Transform;
    friend class Engine::Scene;

    void Attach(std::unique_ptr<Component> component);

    template <typename T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (component->_destroyed)
                continue;
            if (auto* match = dynamic_cast<T*>(component.get()))
                out.push_back(match);
        }
    }
    template <typename T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (_destroyed || (!includeInactive && !_activeInHierarchy))
            return;
        AppendComponents(out);
        for (std::size_t i = 0; i < _transform.ChildCount(); ++i)
            _transform.GetChild(i).GameObject().AppendComponentsInChildren(out, includeInactive);
    }

    Engine::Scene* _scene;
    std::string _name;
    std::string _tag = UntaggedTag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyed = false;
    bool _listed = false;        // waiting in the scene's destroy list
    std::size_t _sceneSlot = 0;  // index in the scene's object list
    Engine::Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace Engine
