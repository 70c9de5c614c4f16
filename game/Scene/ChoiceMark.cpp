/*
 * Shows or hides the mark through its colour's alpha, so the colour's other channels stay as they
 * were.
 */
#include "game/Scene/ChoiceMark.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void ChoiceMark::Refresh() {
    if (_button == nullptr || _mark == nullptr)
        return;
    _shown = !_button->Interactable();
    Engine::Color color = _mark->Color();
    const float alpha = _shown ? 1.0f : 0.0f;
    // Refresh runs every frame, so an unchanged alpha writes nothing.
    if (color.a == alpha)
        return;
    color.a = alpha;
    _mark->SetColor(color);
}

void ChoiceMark::OnCloned(const Engine::CloneMap& map) {
    _button = map.Remap(_button);
    _mark = map.Remap(_mark);
}
