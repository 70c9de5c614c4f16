/*
 * Sends pointer clicks and direct Press calls through one check before listeners run.
 */
#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace Engine::UI
