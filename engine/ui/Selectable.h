#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine::UI {

class Graphic;

// The tints a selectable gives its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;  // scales every tint
};

// Base of the controls that take input (buttons, sliders): the interactable switch, and a tint
// of the target graphic for normal, pressed and disabled.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    ~Selectable() override;

    virtual bool Interactable() const { return _interactable; }
    virtual void SetInteractable(bool interactable);
    // Interactable, enabled and allowed by the canvas groups above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _targetGraphic; }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);

    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnCloned(const CloneMap& map) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateTint();

private:
    Graphic* _targetGraphic = nullptr;
    ColorBlock _colors;
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace Engine::UI
