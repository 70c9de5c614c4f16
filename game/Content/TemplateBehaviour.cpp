#include "game/Content/TemplateBehaviour.h"

#include "engine/core/Log.h"

#include <algorithm>

bool BehaviourRegistry::Register(BehaviourEntry entry) {
    if (entry.key.empty() || !entry.parse || !entry.build) {
        Engine::Log::Error("A template behaviour needs a key, a parse and a build");
        return false;
    }
    if (Find(entry.key) != nullptr) {
        Engine::Log::ErrorFormat("The template behaviour \"{0}\" is registered twice", entry.key);
        return false;
    }
    _entries.push_back(std::move(entry));
    return true;
}

const BehaviourEntry* BehaviourRegistry::Find(std::string_view key) const {
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const BehaviourEntry& entry) { return entry.key == key; });
    return it != _entries.end() ? &*it : nullptr;
}

const BehaviourRegistry& BuiltInBehaviours() {
    static const BehaviourRegistry registry = [] {
        BehaviourRegistry built;
        RegisterBuiltInBehaviours(built);
        return built;
    }();
    return registry;
}
