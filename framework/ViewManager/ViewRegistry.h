#pragma once

#include "engine/core/Registry.h"

#include <string_view>
#include <vector>

namespace ViewManager {

// An element of a view's screen, by the layout's names.
struct ViewElementRef {
    std::string_view view;
    std::string_view element;
};

// What the device back key does while a view is shown.
enum class BackKey {
    Nothing,   // the view ignores it
    Back,      // goes back, like the view's back buttons
    GoToView,  // shows the view `backKeyView`
};

// How a view is reached and left, wired by its ViewInstaller.
struct ViewNavigation {
    std::vector<ViewElementRef> access{};  // elements (of any view) that show this view
    std::vector<std::string_view> back{};  // this view's elements that go back
    bool stackedBack = false;              // going back walks the history, not just to the previous view
    BackKey backKey = BackKey::Nothing;
    int backKeyView = -1;  // the view the back key shows, with BackKey::GoToView
};

// One view of this game, described once: the id view changes carry, its names, whether the game
// builds a screen for it (ids such as Shop name views other games have, for logs only) and its
// navigation.
struct ViewEntry {
    int id = -1;
    std::string_view name;     // the layout's and the scripts' name of the view
    std::string_view logName;  // the name logs and analytics use
    bool built = true;         // a screen is built for it from the layout
    int sortingOrder = 0;      // canvases of a higher order draw over the others
    ViewNavigation navigation{};
};

class ViewRegistry : public Engine::Registry<ViewEntry, &ViewEntry::name> {
public:
    ViewRegistry();

    // Refuses (logged, false) an entry without a name or a log name, or with an id or a name
    // already taken.
    bool Register(ViewEntry entry);
    const ViewEntry* FindById(int id) const;
    const ViewEntry* FindByName(std::string_view name) const { return Find(name); }
    // The built views, by id.
    std::vector<ViewEntry> BuiltViews() const;
};

// This game's views, one line each (ViewConstants.cpp).
void RegisterBuiltInViews(ViewRegistry& registry);
// A registry holding the built-in views, made on first use.
const ViewRegistry& BuiltInViews();

}  // namespace ViewManager
