#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Transform;

// Original → clone pairs of one Instantiate call, handed to Component::OnCloned so that a cloned
// component can point at the clone's objects instead of the original's.
class CloneMap {
public:
    // The clone of `original`, or nullptr when it is not part of the cloned hierarchy.
    GameObject* Find(const GameObject* original) const { return Lookup(_objects, original); }
    Component* Find(const Component* original) const { return Lookup(_components, original); }
    Transform* Find(const Transform* original) const;

    // The clone's counterpart of `original` when it lies inside the cloned hierarchy, otherwise
    // `original` itself (a reference to something outside stays valid as it is).
    template <typename T>
    T* Remap(T* original) const {
        if (original == nullptr)
            return nullptr;
        using Plain = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<Component, Plain>) {
            Component* clone = Find(static_cast<const Component*>(original));
            return clone ? static_cast<T*>(clone) : original;
        } else {
            static_assert(std::is_same_v<Plain, GameObject> || std::is_same_v<Plain, Transform>,
                          "CloneMap remaps components, game objects and transforms");
            auto* clone = Find(original);
            return clone ? clone : original;
        }
    }

    // Filled by Instantiate.
    void Add(const GameObject* original, GameObject* clone) { _objects.emplace_back(original, clone); }
    void Add(const Component* original, Component* clone) { _components.emplace_back(original, clone); }
    void Seal() {
        SortByOriginal(_objects);
        SortByOriginal(_components);
    }

private:
    template <typename T>
    static void SortByOriginal(std::vector<std::pair<const T*, T*>>& pairs) {
        std::sort(pairs.begin(), pairs.end(),
                  [](const auto& a, const auto& b) { return std::less<const T*>()(a.first, b.first); });
    }
    template <typename T>
    static T* Lookup(const std::vector<std::pair<const T*, T*>>& pairs, const T* original) {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), original, [](const auto& pair, const T* key) {
            return std::less<const T*>()(pair.first, key);
        });
        return it != pairs.end() && it->first == original ? it->second : nullptr;
    }

    std::vector<std::pair<const GameObject*, GameObject*>> _objects;
    std::vector<std::pair<const Component*, Component*>> _components;
};

}  // namespace Engine
