#pragma once

#include "engine/core/CloneMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Scene;
class Transform;

// The per-frame calls a component type takes: the scene visits a started component every frame
// only for the calls its type declares (Component::WantedFrameCalls), so the many components that never
// act per frame cost nothing.
enum class FrameCalls : std::uint8_t {
    None = 0,
    Update = 1,
    LateUpdate = 2,
    UpdateAndLateUpdate = 3,
};

// A behaviour attached to a GameObject. The scene drives its lifecycle:
//   Awake      once, when first attached to an object active in hierarchy (or when it first becomes so);
//   OnEnable   each time it becomes enabled and its object active in hierarchy;
//   Start      once, before its first Update;
//   Update, LateUpdate   every frame while enabled and active;
//   OnDisable  each time it stops being enabled and active (also before OnDestroy);
//   OnDestroy  once, when destroyed, if it was awakened.
// Objects of a templates scene run none of these.
//
// Inside a class derived from Component the name `GameObject` means the accessor below; spell the
// type `Engine::GameObject` there.
class Component {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in hierarchy and not destroyed: the state in which it is updated.
    bool IsActiveAndEnabled() const { return _live && !_destroyed; }
    // True from the moment Destroy is called on it or on its object.
    bool IsDestroyed() const { return _destroyed; }
    Engine::GameObject& GameObject() const { return *_gameObject; }
    Engine::Transform& Transform() const;

    template <typename T>
    T* GetComponent() const;

    // A copy of this component for a cloned hierarchy, not yet attached. Return nullptr to leave the
    // component out of clones. Derive from ComponentT<YourClass> to get it by copy-construction.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Called on the copy once the whole hierarchy is cloned, before any lifecycle call. Pointers the
    // copy holds to objects or components of the original hierarchy still point there: remap them
    // with `map.Remap(pointer)`. Pointers to anything outside the original hierarchy stay as they are.
    virtual void OnCloned(const CloneMap& map) { (void)map; }

    // The dynamic type's readable name, for log lines.
    std::string TypeName() const;

protected:
    Component() = default;
    // Copies only what a template carries (the enabled flag); lifecycle state starts fresh.
    Component(const Component& other) : _enabled(other._enabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Called every frame only when the type declares them in FrameCalls: a type overriding
    // Update or LateUpdate overrides WantedFrameCalls too. The defaults do nothing.
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Which of Update and LateUpdate the scene calls; asked once, when the component is attached
    // to a live scene, so the answer is the type's and never changes. None by default.
    virtual FrameCalls WantedFrameCalls() const { return FrameCalls::None; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine::GameObject;
    friend class Scene;

    Engine::GameObject* _gameObject = nullptr;
    int _updateSlot = -1;  // index in the scene's update list
    bool _enabled = true;
    bool _awakened = false;
    bool _started = false;
    bool _live = false;
    bool _destroyed = false;
    bool _destroyCalled = false;
    bool _listed = false;                       // waiting in the scene's destroy list
    FrameCalls _frameCalls = FrameCalls::None;  // WantedFrameCalls, as asked when attached
};

// Gives a component class its Clone by copy-construction: `class Spinner : public ComponentT<Spinner>`.
// A component that cannot be copied derives from Component and writes its own Clone.
template <typename Derived>
class ComponentT : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    ComponentT() = default;
    ComponentT(const ComponentT&) = default;
};

}  // namespace Engine

// Component's templates that need the full GameObject are defined at the end of GameObject.h.
#include "engine/core/GameObject.h"
