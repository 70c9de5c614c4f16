#include "game/Scene/DisplayRegistry.h"

#include "engine/core/Log.h"

#include <algorithm>

bool DisplayRegistry::Register(DisplayEntry entry) {
    if (entry.name.empty() || !entry.build) {
        Engine::Log::Error("A display needs a name and a build");
        return false;
    }
    if (Find(entry.name) != nullptr) {
        Engine::Log::ErrorFormat("The display \"{0}\" is registered twice", entry.name);
        return false;
    }
    _entries.push_back(std::move(entry));
    return true;
}

const DisplayEntry* DisplayRegistry::Find(std::string_view name) const {
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const DisplayEntry& entry) { return entry.name == name; });
    return it != _entries.end() ? &*it : nullptr;
}

const DisplayRegistry& BuiltInDisplays() {
    static const DisplayRegistry registry = [] {
        DisplayRegistry built;
        RegisterBuiltInDisplays(built);
        return built;
    }();
    return registry;
}
