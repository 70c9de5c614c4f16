/*
 * Keeps the logical state in _targetValue, while the slider's value is only the position drawn on
 * the way there. A press resets the travel count, slider changes add to it, and the release uses
 * it to tell a tap from a drag, sets the new target, fires the matching message and starts the
 * glide that Update finishes. Calls from code go through SetSelected, which skips the glide.
 */
#include "framework/Common/UI/Widgets/ImprovedToggle.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "framework/Common/UI/Widgets/ImprovedSlider.h"
#include "rx/operators/Creation.h"

#include <algorithm>
#include <cmath>

namespace Common::UI {

ImprovedToggle::ImprovedToggle(Graphics graphics, float snapTime, std::string id)
    : _graphics(graphics), _snapTime(snapTime), _id(std::move(id)) {}

// The slider connection and the press and glide state are left at their defaults, so the copy
// wires its own listener when it is enabled.
ImprovedToggle::ImprovedToggle(const ImprovedToggle& other)
    : Engine::ComponentT<ImprovedToggle>(other),
      Engine::UI::IPointerDownHandler(other),
      Engine::UI::IPointerUpHandler(other),
      IToggle(other),
      _graphics(other._graphics),
      _snapTime(other._snapTime),
      _id(other._id),
      _minValueMessage(other._minValueMessage),
      _maxValueMessage(other._maxValueMessage) {}

ImprovedToggle::~ImprovedToggle() {
    _sliderConnection.Disconnect();
}

// Without a slider the ends are 0 and 1, so SetSelected and IsOn still work as a plain boolean.
float ImprovedToggle::MinEnd() const {
    return _graphics.slider != nullptr ? _graphics.slider->MinValue() : 0.0f;
}

float ImprovedToggle::MaxEnd() const {
    return _graphics.slider != nullptr ? _graphics.slider->MaxValue() : 1.0f;
}

void ImprovedToggle::OnEnable() {
    _animating = false;
    if (_graphics.slider == nullptr)
        return;
    _startingValue = _graphics.slider->Value();
    _targetValue = _startingValue;
    if (!_following) {
        _following = true;
        ImprovedToggle* self = this;
        _sliderConnection = _graphics.slider->ValueChangedEvent().AddListener(
            [self](float value) { self->OnSliderValueChanged(value); });
    }
    ApplyAlphas();
}

void ImprovedToggle::OnSliderValueChanged(float value) {
    // Adds up the path travelled, not the net distance: moving 0.2 out and 0.2 back gives 0.4,
    // which is over DragDistance and counts as a drag.
    _dragChanged += std::abs(value - _dragValue);
    _dragValue = value;
    ApplyAlphas();
}

void ImprovedToggle::OnPointerDown(Engine::PointerEventData&) {
    if (_graphics.slider == nullptr)
        return;
    _dragChanged = 0.0f;
    _dragValue = _graphics.slider->Value();
    // Takes the logical end, not the slider's value, which the same press may already have moved.
    // A press during a glide therefore flips the state the glide was heading for.
    _startingValue = _targetValue;
    _animating = false;
}

void ImprovedToggle::OnPointerUp(Engine::PointerEventData&) {
    if (_graphics.slider == nullptr)
        return;
    // A drag goes by the nearer half, with the exact middle counting as maximum; a tap goes to the
    // end opposite the one held at the press.
    const bool toMax =
        _dragChanged > DragDistance ? _graphics.slider->NormalizedValue() >= 0.5f : _startingValue < MaxEnd();
    // Set before the messages fire, so a listener that asks IsOn gets the new state while the
    // handle has yet to glide.
    _targetValue = toMax ? MaxEnd() : MinEnd();
    if (toMax)
        _maxValueMessage.Invoke();
    else
        _minValueMessage.Invoke();
    _startingValue = _graphics.slider->Value();
    _timePointerUp = Engine::Time::RealtimeSinceStartup();
    _animating = true;
}

void ImprovedToggle::Update() {
    if (!_animating || _graphics.slider == nullptr)
        return;
    const double elapsed = Engine::Time::RealtimeSinceStartup() - _timePointerUp;
    if (_snapTime > 0.0f && elapsed < _snapTime) {
        _graphics.slider->SetValue(
            ImprovedSlider::Lerp(_startingValue, _targetValue, static_cast<float>(elapsed / _snapTime)));
        ApplyAlphas();
        return;
    }
    _graphics.slider->SetValue(_targetValue);
    _startingValue = _targetValue;
    _animating = false;
    ApplyAlphas();
}

void ImprovedToggle::SetSelected(bool selected) {
    _animating = false;
    _targetValue = selected ? MaxEnd() : MinEnd();
    _startingValue = _targetValue;
    if (_graphics.slider != nullptr) {
        // No change event comes from this call, so the drag baseline and the alphas are brought up
        // to date by hand.
        _graphics.slider->SetValueWithoutNotify(_targetValue);
        _dragValue = _targetValue;
    }
    ApplyAlphas();
}

bool ImprovedToggle::IsOn() const {
    // Exact comparison works because the target is assigned from MaxEnd itself. A range with equal
    // ends is always off.
    return _targetValue == MaxEnd() && MaxEnd() != MinEnd();
}

void ImprovedToggle::Set(bool on) {
    if (on == IsOn())
        return;
    SetSelected(on);
    if (on)
        _maxValueMessage.Invoke();
    else
        _minValueMessage.Invoke();
}

::Rx::Observable<bool> ImprovedToggle::AsObservable() {
    ImprovedToggle* self = this;
    // Each subscription adds its own pair of listeners and removes both on disposal. The current
    // state is not sent at the start.
    return ::Rx::Create<bool>([self](::Rx::ObserverPtr<bool> observer) {
        auto min = self->_minValueMessage.AddListener([observer] { observer->OnNext(false); });
        auto max = self->_maxValueMessage.AddListener([observer] { observer->OnNext(true); });
        return ::Rx::Disposable::Create([min, max]() mutable {
            min.Disconnect();
            max.Disconnect();
        });
    });
}

void ImprovedToggle::ApplyAlphas() {
    if (_graphics.slider == nullptr)
        return;
    // At n = 0.25 the left background and right icon get alpha 0.25, the right background and left
    // icon 0.75.
    const float n = _graphics.slider->NormalizedValue();
    auto fade = [](Engine::UI::Graphic* graphic, float alpha) {
        if (graphic != nullptr)
            graphic->SetColor(ImprovedSlider::ChangeAlpha(graphic->Color(), alpha));
    };
    fade(_graphics.leftBackground, n);
    fade(_graphics.rightBackground, 1.0f - n);
    fade(_graphics.leftIcon, 1.0f - n);
    fade(_graphics.rightIcon, n);
}

void ImprovedToggle::OnCloned(const Engine::CloneMap& map) {
    _graphics.slider = map.Remap(_graphics.slider);
    _graphics.leftBackground = map.Remap(_graphics.leftBackground);
    _graphics.rightBackground = map.Remap(_graphics.rightBackground);
    _graphics.leftIcon = map.Remap(_graphics.leftIcon);
    _graphics.rightIcon = map.Remap(_graphics.rightIcon);
}

}  // namespace Common::UI
