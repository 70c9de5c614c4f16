#pragma once

#include <string_view>
#include <vector>

namespace ViewManager {

// One view of this game, described once: the id view changes carry, its names, and whether the
// game builds a screen for it (ids such as Shop name views other games have, for logs only).
struct ViewEntry {
    int id = -1;
    std::string_view name;     // the layout's and the scripts' name of the view
    std::string_view logName;  // the name logs and analytics use
    bool built = true;         // a screen is built for it from the layout
    int sortingOrder = 0;      // canvases of a higher order draw over the others
};

class ViewRegistry {
public:
    // Refuses (logged, false) an entry without a name or with an id or name already taken.
    bool Register(const ViewEntry& entry);
    const ViewEntry* FindById(int id) const;
    const ViewEntry* FindByName(std::string_view name) const;
    // In registration order.
    const std::vector<ViewEntry>& Entries() const { return _entries; }
    // The built views in the view manager's order: by id, the id being the view's index there.
    std::vector<ViewEntry> BuiltViews() const;

private:
    std::vector<ViewEntry> _entries;
};

// This game's views, one line each (ViewConstants.cpp).
void RegisterBuiltInViews(ViewRegistry& registry);
// A registry holding the built-in views, made on first use.
const ViewRegistry& BuiltInViews();

}  // namespace ViewManager
