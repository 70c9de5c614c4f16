/*
 * Keeps the interactable and pressed state of a control and shows it as a tint on a target
 * graphic. Pointer events, enabling and the setters change the state, then call UpdateTint, which
 * picks the colour afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

// The pressed state is not copied, so a copy starts released. Its graphic is still the original's
// until OnCloned remaps it.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      _targetGraphic(other._targetGraphic),
      _colors(other._colors),
      _interactable(other._interactable) {}

Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable)
        return;
    _interactable = interactable;
    // Dropping the press keeps the control from looking pressed when it is switched on again.
    if (!interactable)
        _pressed = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && Enabled() && CanvasGroup::EffectOn(GameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    UpdateTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    UpdateTint();
}

void Selectable::Awake() {
    // A graphic that is already set wins over the one on this object.
    if (_targetGraphic == nullptr)
        _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    UpdateTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    _pressed = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a control disabled during a press cannot stay
    // pressed.
    _pressed = false;
    UpdateTint();
}

void Selectable::OnCloned(const CloneMap& map) {
    _targetGraphic = map.Remap(_targetGraphic);
}

void Selectable::UpdateTint() {
    if (_targetGraphic == nullptr || _targetGraphic->IsDestroyed())
        return;
    Color tint = _colors.normalColor;
    // Disabled is tested first and wins over pressed.
    if (!IsInteractable())
        tint = _colors.disabledColor;
    else if (_pressed)
        tint = _colors.pressedColor;
    const float k = _colors.colorMultiplier;
    _targetGraphic->SetTint({tint.r * k, tint.g * k, tint.b * k, tint.a * k});
}

}  // namespace Engine::UI
