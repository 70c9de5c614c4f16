/*
 * Keeps a number inside a range, maps it to anchors for the fill and handle rectangles, and maps
 * pointer positions back to it. Value changes from setters and drags pass through Set, which
 * clamps, stores, redraws and then notifies. A press stores in _handleOffset where on the handle
 * it landed, and later drags subtract that offset. The rectangles are plain pointers the slider
 * does not own, so UpdateVisuals checks that they still exist.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerEventData.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

// The point in `rect`'s own space under a screen position.
bool ScreenToLocal(const RectTransform& rect, const glm::vec2& screen, glm::vec2& local) {
    Canvas* canvas = rect.RootCanvas();
    if (canvas == nullptr)
        return false;
    return rect.CanvasToLocal(canvas->ScreenToCanvas(screen), local);
}

}  // namespace

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

// Needs no Set because the value stays the same. UpdateVisuals rewrites both axes, so anchors on
// the old axis return to 0..1.
void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

// Works for a reversed range too: minimum 10, maximum 0 and value 7.5 give -2.5 / -10 = 0.25.
float Slider::NormalizedValue() const {
    if (_maxValue == _minValue)
        return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_minValue + (_maxValue - _minValue) * value);
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

// NaN would pass through std::clamp, so non-finite input becomes the minimum first. std::clamp
// also requires low <= high, hence the sorted bounds.
float Slider::ClampValue(float value) const {
    if (!std::isfinite(value))
        value = _minValue;
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    if (_wholeNumbers)
        value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // Compared after clamping, so dragging beyond an end stays silent. The value and visuals are
    // current before listeners run, and a listener that sets the same value again stops here.
    if (clamped == _value)
        return;
    _value = clamped;
    UpdateVisuals();
    if (notify)
        _onValueChanged.Invoke(_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    _value = ClampValue(_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (_fillRect != nullptr && !_fillRect->IsDestroyed()) {
        glm::vec2 min(0.0f);
        glm::vec2 max(1.0f);
        // With n = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
        if (Reversed())
            min[axis] = 1.0f - n;
        else
            max[axis] = n;
        _fillRect->SetAnchors(min, max);
    }
    if (_handleRect != nullptr && !_handleRect->IsDestroyed()) {
        glm::vec2 min(0.0f);
        glm::vec2 max(1.0f);
        // Equal anchors on the axis pin the handle to one point, while the other axis stays
        // stretched.
        const float at = Reversed() ? 1.0f - n : n;
        min[axis] = at;
        max[axis] = at;
        _handleRect->SetAnchors(min, max);
    }
}

bool Slider::MayDrag(const PointerEventData&) const {
    return IsActiveAndEnabled() && IsInteractable();
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the handle or the fill moves in gives the scale of the drag.
    RectTransform* area = nullptr;
    if (_handleRect != nullptr && _handleRect->ParentRect() != nullptr)
        area = _handleRect->ParentRect();
    else if (_fillRect != nullptr && _fillRect->ParentRect() != nullptr)
        area = _fillRect->ParentRect();
    if (area == nullptr)
        return;
    glm::vec2 local;
    if (!ScreenToLocal(*area, eventData.Position(), local))
        return;
    const Rect rect = area->GetRect();
    const int axis = Axis();
    const float size = rect.Size()[axis];
    if (size <= 0.0f)
        return;
    // An area from -100 to 100, a pointer at 30 and an offset of 5 give (30 - 5 + 100) / 200 =
    // 0.625, or 0.375 reversed.
    float t = std::clamp((local[axis] - _handleOffset[axis] - rect.Min()[axis]) / size, 0.0f, 1.0f);
    if (Reversed())
        t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Clears the previous press, or a press on the bare area would be shifted by an old offset.
    _handleOffset = glm::vec2(0.0f);
    glm::vec2 onHandle;
    // Pressing the handle itself keeps it under the finger instead of jumping to its centre.
    if (_handleRect != nullptr && ScreenToLocal(*_handleRect, eventData.Position(), onHandle) &&
        _handleRect->GetRect().Contains(onHandle)) {
        _handleOffset = onHandle - _handleRect->GetRect().Center();
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData))
        return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The handle follows the finger from the first pixel.
    if (auto* data = dynamic_cast<UiPointerEventData*>(&eventData); data != nullptr)
        data->SetUseDragThreshold(false);
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    // The copied pointers still name the original's rectangles; the map swaps them for the
    // clone's.
    _fillRect = map.Remap(_fillRect);
    _handleRect = map.Remap(_handleRect);
}

}  // namespace Engine::UI
