#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>
#include <vector>

namespace Engine::UI::ExecuteEvents {

// True when the component can take events: alive, enabled and on an active object.
inline bool CanReceive(const Component& component) {
    return component.IsActiveAndEnabled() && !component.IsDestroyed();
}

// Whether `object` has a component that takes events of Handler.
template <typename Handler>
bool CanHandle(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (CanReceive(component) && dynamic_cast<Handler*>(&component) != nullptr)
            return true;
    }
    return false;
}

// The nearest object at or above `start` that takes Handler events; null when none.
template <typename Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* object = start; object != nullptr;) {
        if (!object->IsDestroyed() && CanHandle<Handler>(*object))
            return object;
        Engine::Transform* parent = object->Transform().Parent();
        object = parent != nullptr ? &parent->GameObject() : nullptr;
    }
    return nullptr;
}

// Calls `call(handler)` on every component of `target` that takes Handler events. A handler that
// throws is logged; the others still run. True when at least one handler ran.
template <typename Handler, typename Call>
bool Execute(GameObject* target, Call call) {
    if (target == nullptr || target->IsDestroyed())
        return false;
    std::vector<Handler*> handlers;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        Component& component = target->ComponentAt(i);
        if (!CanReceive(component))
            continue;
        if (auto* handler = dynamic_cast<Handler*>(&component); handler != nullptr)
            handlers.push_back(handler);
    }
    for (Handler* handler : handlers) {
        try {
            call(*handler);
        } catch (const std::exception& error) {
            Log::ErrorFormat("Pointer event handler on {0} failed: {1}", target->Name(), error.what());
        } catch (...) {
            Log::ErrorFormat("Pointer event handler on {0} failed", target->Name());
        }
    }
    return !handlers.empty();
}

// Execute on the nearest handler at or above `start`; returns the object that handled it.
template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* start, Call call) {
    GameObject* target = GetEventHandler<Handler>(start);
    if (target != nullptr)
        Execute<Handler>(target, call);
    return target;
}

}  // namespace Engine::UI::ExecuteEvents
