#pragma once

#include "game/Scene/ViewBuilder.h"

#include <string>
#include <vector>

namespace Common::UI {
class AnimationPreClickButton;
}
namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Text;
}
namespace ViewManager {
class ViewManager;
}

// The screens as a player, a script or a test reads them: elements by their layout name, their
// labels, and whether a tap would reach them now. Reads the built views; changes nothing.
class GameUiQuery {
public:
    // Both must outlive the query.
    GameUiQuery(const std::vector<BuiltView>& views, const ViewManager::ViewManager& viewManager)
        : _views(views), _viewManager(viewManager) {}

    // The UI element of that name in the view shown now, else in any view; null when none.
    Engine::GameObject* FindElement(const std::string& name) const;
    // The label of the named element (its text child), else null.
    const Engine::UI::Text* LabelOf(const std::string& name) const;
    // The interactable element of that name (a button, a toggle, a slider...) that a tap would
    // reach now: its view shown and taking input, the element active and interactable.
    Engine::GameObject* TappableElement(const std::string& name) const;
    // TappableElement when it is a button, for pressing it directly.
    Common::UI::AnimationPreClickButton* TappableButton(const std::string& name) const;

private:
    const std::vector<BuiltView>& _views;
    const ViewManager::ViewManager& _viewManager;
};
