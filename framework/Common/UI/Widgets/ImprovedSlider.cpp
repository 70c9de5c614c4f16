/*
 * Turns the end of a press into a short glide of the slider. The press clears the drag mark, value
 * changes in between set it, and the release picks a target from that mark; Update then moves the
 * slider there frame by frame, redrawing the label and icon. The press has to reach the slider
 * before this component, or a tap that moves the handle would count as a drag.
 */
#include "framework/Common/UI/Widgets/ImprovedSlider.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace Common::UI {

std::string ImprovedSlider::_builder;

// Copies only the settings. The copy starts with no connection and _following false, so its own
// OnEnable adds a listener that points at the copy.
ImprovedSlider::ImprovedSlider(const ImprovedSlider& other)
    : Engine::ComponentT<ImprovedSlider>(other),
      Engine::UI::IPointerDownHandler(other),
      Engine::UI::IPointerUpHandler(other),
      _settings(other._settings) {}

ImprovedSlider::~ImprovedSlider() {
    _sliderConnection.Disconnect();
}

void ImprovedSlider::OnEnable() {
    if (_settings.slider == nullptr)
        return;
    // Enabling again must not add a second listener, as the first stays connected until
    // destruction.
    if (!_following) {
        _following = true;
        ImprovedSlider* self = this;
        _sliderConnection =
            _settings.slider->ValueChangedEvent().AddListener([self](float) { self->OnValueChanged(); });
    }
    RefreshDisplay();
}

void ImprovedSlider::OnValueChanged() {
    _beenDragging = true;
    RefreshDisplay();
}

void ImprovedSlider::OnPointerDown(Engine::PointerEventData&) {
    _timePressed = Engine::Time::RealtimeSinceStartup();
    _beenDragging = false;
    _animating = false;
}

void ImprovedSlider::OnPointerUp(Engine::PointerEventData&) {
    Engine::UI::Slider* slider = _settings.slider;
    if (slider == nullptr)
        return;
    const float step = _settings.snappingPercentage;
    // With a step of 0.25, a release at 0.6 leaves r = 0.1, under half a step, and goes down to
    // 0.5; at 0.65 r is 0.15 and it goes up to 0.75.
    if (_beenDragging && step > 0.0f && std::isfinite(step)) {
        const float n = slider->NormalizedValue();
        const float r = std::fmod(n, step);
        const float snapped = r < step * 0.5f ? n - r : n + (step - r);
        // The range starts at 0, so a share of it times the maximum is the value.
        _targetValue = snapped * slider->MaxValue();
    } else {
        _targetValue = slider->Value() < slider->MaxValue() ? slider->MaxValue() : slider->MinValue();
    }
    _startingValue = slider->Value();
    _timePressed = Engine::Time::RealtimeSinceStartup();
    _animating = true;
}

void ImprovedSlider::Update() {
    Engine::UI::Slider* slider = _settings.slider;
    if (!_animating || slider == nullptr)
        return;
    const double elapsed = Engine::Time::RealtimeSinceStartup() - _timePressed;
    // A snapTime of zero or less skips the division and lands on the target at the next Update.
    if (_settings.snapTime > 0.0f && elapsed < _settings.snapTime) {
        slider->SetValue(
            Lerp(_startingValue, _targetValue, static_cast<float>(elapsed / _settings.snapTime)));
        RefreshDisplay();
    } else {
        slider->SetValue(_targetValue);
        RefreshDisplay();
        _animating = false;
    }
    // Moving the slider here is not the player dragging it.
    _beenDragging = false;
}

void ImprovedSlider::RefreshDisplay() {
    Engine::UI::Slider* slider = _settings.slider;
    if (slider == nullptr)
        return;
    if (_settings.currentValueLabel != nullptr) {
        // The buffer is shared by all sliders, so the previous text has to go first.
        _builder.clear();
        _builder += _settings.currentValuePrefix;
        fmt::format_to(std::back_inserter(_builder), "{}",
                       static_cast<long long>(std::lround(slider->Value())));
        _builder += _settings.currentValueSuffix;
        _settings.currentValueLabel->SetText(_builder);
    }
    if (_settings.fadingIcon != nullptr)
        _settings.fadingIcon->SetColor(ChangeAlpha(_settings.fadingIcon->Color(), slider->NormalizedValue()));
}

void ImprovedSlider::OnCloned(const Engine::CloneMap& map) {
    _settings.slider = map.Remap(_settings.slider);
    _settings.currentValueLabel = map.Remap(_settings.currentValueLabel);
    _settings.fadingIcon = map.Remap(_settings.fadingIcon);
}

}  // namespace Common::UI
