/*
 * Implements the parts of a component that need its game object, its scene or run-time type
 * information.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    // Stored before the scene is told, so that the refresh sees the new state. An unattached
    // component only keeps the flag.
    _enabled = enabled;
    if (_gameObject != nullptr)
        _gameObject->Scene().RefreshComponent(*this);
}

Engine::Transform& Component::Transform() const {
    return _gameObject->Transform();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. If demangling fails, the
    // raw name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace Engine
