#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

#include <glm/glm.hpp>

namespace Engine::UI {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along its area. The fill
// rectangle stretches from the start to the value and the handle sits at the value, both inside
// their parents (the fill area and the handle area).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction SliderDirection() const { return _direction; }
    void SetDirection(Direction direction);

    float Value() const { return _value; }
    // Clamped to the range (and rounded with whole numbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    RectTransform* FillRect() const { return _fillRect; }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect; }
    void SetHandleRect(RectTransform* rect);

    // Listeners get the new value after every change.
    Event<float>& ValueChangedEvent() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnCloned(const CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    bool Reversed() const {
        return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    }
    int Axis() const {
        return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    }
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;

    RectTransform* _fillRect = nullptr;
    RectTransform* _handleRect = nullptr;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    glm::vec2 _handleOffset{0.0f};  // where on the handle the press landed, handle space
    Event<float> _onValueChanged;
};

}  // namespace Engine::UI
