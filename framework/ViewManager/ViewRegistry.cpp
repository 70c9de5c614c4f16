#include "framework/ViewManager/ViewRegistry.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace ViewManager {

bool ViewRegistry::Register(const ViewEntry& entry) {
    if (entry.name.empty() || entry.logName.empty()) {
        Engine::Log::Error("A view needs a name and a log name");
        return false;
    }
    if (FindById(entry.id) != nullptr || FindByName(entry.name) != nullptr) {
        Engine::Log::ErrorFormat("The view {0} ({1}) is registered twice", entry.name, entry.id);
        return false;
    }
    _entries.push_back(entry);
    return true;
}

const ViewEntry* ViewRegistry::FindById(int id) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const ViewEntry& e) { return e.id == id; });
    return it != _entries.end() ? &*it : nullptr;
}

const ViewEntry* ViewRegistry::FindByName(std::string_view name) const {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [&](const ViewEntry& e) { return e.name == name; });
    return it != _entries.end() ? &*it : nullptr;
}

std::vector<ViewEntry> ViewRegistry::BuiltViews() const {
    std::vector<ViewEntry> built;
    std::copy_if(_entries.begin(), _entries.end(), std::back_inserter(built),
                 [](const ViewEntry& e) { return e.built; });
    std::sort(built.begin(), built.end(), [](const ViewEntry& a, const ViewEntry& b) { return a.id < b.id; });
    return built;
}

const ViewRegistry& BuiltInViews() {
    static const ViewRegistry registry = [] {
        ViewRegistry views;
        RegisterBuiltInViews(views);
        return views;
    }();
    return registry;
}

}  // namespace ViewManager
