/*
 * Adds unique ids to the base registry's own checks, and offers lookup by id and a sorted list of
 * the built views.
 */
#include "framework/ViewManager/ViewRegistry.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <iterator>

namespace ViewManager {

ViewRegistry::ViewRegistry()
    : Registry("view", "a name and a log name",
               [](const ViewEntry& entry) { return !entry.logName.empty(); }) {}

bool ViewRegistry::Register(ViewEntry entry) {
    // Checked before the entry is moved on, so the error text can still use its name.
    if (FindById(entry.id) != nullptr) {
        Engine::Log::ErrorFormat("The view {0} ({1}) is registered twice", entry.name, entry.id);
        return false;
    }
    return Registry::Register(std::move(entry));
}

const ViewEntry* ViewRegistry::FindById(int id) const {
    auto it =
        std::find_if(Entries().begin(), Entries().end(), [&](const ViewEntry& e) { return e.id == id; });
    // Points into the registry's own entries, not at a copy; nullptr when no entry has the id.
    return it != Entries().end() ? &*it : nullptr;
}

std::vector<ViewEntry> ViewRegistry::BuiltViews() const {
    std::vector<ViewEntry> built;
    std::copy_if(Entries().begin(), Entries().end(), std::back_inserter(built),
                 [](const ViewEntry& e) { return e.built; });
    // Register keeps ids unique, so the result does not depend on the order of registration.
    std::sort(built.begin(), built.end(), [](const ViewEntry& a, const ViewEntry& b) { return a.id < b.id; });
    return built;
}

const ViewRegistry& BuiltInViews() {
    return Engine::FilledOnce<ViewRegistry, RegisterBuiltInViews>();
}

}  // namespace ViewManager
