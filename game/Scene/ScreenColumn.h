#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace Engine::UI {
class RectTransform;
}  // namespace Engine::UI

// The screens are authored for a portrait reference shape. On a screen relatively wider than
// that (a desktop window, a tablet held sideways) the canvas scales by the height and the
// elements' panel becomes a centred column of the reference width, so the layout keeps its
// proportions instead of squeezing its rows into one another; on other screens both are as
// authored. Sits on a view's canvas object and follows the screen as it changes.
class ScreenColumn : public Engine::ComponentT<ScreenColumn> {
public:
    // `panel` is the canvas's child holding the elements; `match` the authored width-or-height
    // match of the canvas scaler.
    ScreenColumn(Engine::UI::RectTransform* panel, float match) : _panel(panel), _match(match) {}

    // Whether a screen of `screen` pixels is relatively wider than `reference`.
    static bool IsWide(glm::vec2 screen, glm::vec2 reference);
    // Lays the panel and the scaler out for the current screen.
    void Apply();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    Engine::UI::RectTransform* _panel = nullptr;
    float _match = 0.5f;
};
