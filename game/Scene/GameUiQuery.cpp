/*
 * Answers each question from the built views at the moment of the call and caches nothing, so a
 * result can be out of date once a view changes. Finding an element or its label ignores whether a
 * tap could land on it; the tappable lookups test that as well. LabelOf builds on FindElement, and
 * TappableButton on TappableElement.
 */
#include "game/Scene/GameUiQuery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/ViewManager/ViewManager.h"

// Two passes, because several views may use the same name. If views 1 and 2 both have "Close" and
// 2 is shown, the first pass returns the one in 2; with view 3 shown, the second pass returns the
// one in 1.
Engine::GameObject* GameUiQuery::FindElement(const std::string& name) const {
    const int current = _viewManager.CurrentView();
    for (const BuiltView& shown : _views)
        if (shown.id == current)
            if (auto it = shown.elements.find(name); it != shown.elements.end())
                return it->second;
    for (const BuiltView& view : _views)
        if (auto it = view.elements.find(name); it != view.elements.end())
            return it->second;
    return nullptr;
}

const Engine::UI::Text* GameUiQuery::LabelOf(const std::string& name) const {
    Engine::GameObject* element = FindElement(name);
    if (element == nullptr)
        return nullptr;
    // The label is found by naming convention: the element "Play" needs a child called
    // "PlayLabel".
    Engine::Transform* label = element->Transform().Find(name + "Label");
    return label != nullptr ? label->GameObject().GetComponent<Engine::UI::Text>() : nullptr;
}

Engine::GameObject* GameUiQuery::TappableElement(const std::string& name) const {
    // Goes by each view's canvas, not by the view manager's current view. A match that fails a
    // test doesn't end the search: a later view may hold a tappable element of the same name.
    for (const BuiltView& view : _views) {
        auto it = view.elements.find(name);
        if (it == view.elements.end() || !view.canvas->Enabled())
            continue;
        auto* raycaster = view.root->GetComponent<Engine::UI::GraphicRaycaster>();
        // Buttons, toggles (on their slider) and sliders are all selectables.
        auto* selectable = it->second->GetComponent<Engine::UI::Selectable>();
        if (selectable != nullptr && raycaster->Enabled() && it->second->ActiveInHierarchy() &&
            selectable->IsInteractable())
            return it->second;
    }
    return nullptr;
}

// Also null for a tappable toggle or slider that has no such button component.
Common::UI::AnimationPreClickButton* GameUiQuery::TappableButton(const std::string& name) const {
    Engine::GameObject* element = TappableElement(name);
    return element != nullptr ? element->GetComponent<Common::UI::AnimationPreClickButton>() : nullptr;
}
