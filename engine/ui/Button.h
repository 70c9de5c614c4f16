#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

// A control that reports a click: a press and release over it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

    // Listeners run on every click.
    Event<>& ClickEvent() { return _onClick; }

    // Clicks the button as the pointer would: nothing unless active and interactable.
    virtual void Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> _onClick;
};

}  // namespace Engine::UI
