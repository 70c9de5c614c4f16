#pragma once

#include "engine/core/Component.h"

namespace Engine::UI {
class Graphic;
class Selectable;
}  // namespace Engine::UI

// Shows a mark on a button while it stands for the current choice: a chooser takes the taps
// from the chosen button, so the mark shows exactly while the button is not interactable.
class ChoiceMark : public Engine::ComponentT<ChoiceMark> {
public:
    ChoiceMark(Engine::UI::Selectable* button, Engine::UI::Graphic* mark) : _button(button), _mark(mark) {}

    bool Shown() const { return _shown; }
    void Refresh();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    Engine::UI::Selectable* _button = nullptr;
    Engine::UI::Graphic* _mark = nullptr;
    bool _shown = false;
};
