#pragma once

#include "engine/core/Registry.h"
#include "game/Scene/ViewLayout.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Text;
}

class ViewBuilder;

// Where a display is built: the element's object and its label, and the builder that lends the
// layout's looks, the views' assets and the deferred injection of stream-bound components.
struct DisplaySite {
    Engine::GameObject& object;
    Engine::UI::Text* label;  // null only for a display that draws itself and has no text
    const ViewLayout::Element& element;
    ViewBuilder& builder;
};

// One value an element's "display" may name, described once: the layout accepts the name and
// the builder calls `build` for each element that shows it.
struct DisplayEntry {
    std::string_view name;
    // Drawn in pictures or objects of its own; otherwise written into the element's label (the
    // element then always has one, and the label's term is the display's format).
    bool drawsItself = false;
    std::function<void(const DisplaySite&)> build;
};

// The displays by name; refuses (logged) an entry without a name or a build, or a name taken.
class DisplayRegistry : public Engine::Registry<DisplayEntry, &DisplayEntry::name> {
public:
    DisplayRegistry()
        : Registry("display", "a name and a build",
                   [](const DisplayEntry& entry) { return bool(entry.build); }) {}
};

// The game's displays, one line each (game/Scene/Displays/BuiltInDisplays.cpp).
void RegisterBuiltInDisplays(DisplayRegistry& registry);
// A registry holding the built-in displays, made on first use.
const DisplayRegistry& BuiltInDisplays();
