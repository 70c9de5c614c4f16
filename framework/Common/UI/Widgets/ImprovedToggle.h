#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/Common/UI/IToggle.h"

#include <string>

namespace Engine::UI {
class Graphic;
class Slider;
}  // namespace Engine::UI

namespace Common::UI {

// A two-state switch drawn with a slider: a tap flips it, a drag leaves it on the side it was
// released nearer, and either way it snaps to that end over `snapTime` seconds of real time.
// The backgrounds and icons fade with its position. It sits on the slider's object, after the
// slider, so that both receive the press.
class ImprovedToggle : public Engine::ComponentT<ImprovedToggle>,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IPointerUpHandler,
                       public IToggle {
public:
    struct Graphics {
        Engine::UI::Slider* slider = nullptr;
        Engine::UI::Graphic* leftBackground = nullptr;  // each optional
        Engine::UI::Graphic* rightBackground = nullptr;
        Engine::UI::Graphic* leftIcon = nullptr;
        Engine::UI::Graphic* rightIcon = nullptr;
    };

    ImprovedToggle() = default;
    ImprovedToggle(Graphics graphics, float snapTime, std::string id = {});
    ImprovedToggle(const ImprovedToggle& other);
    ~ImprovedToggle() override;

    // Puts the switch at its maximum (selected) or minimum end at once, firing no message.
    void SetSelected(bool selected);
    // false each time minValueMessage fires, true each time maxValueMessage fires.
    ::Rx::Observable<bool> AsObservable();

    Engine::UI::Event<>& MinValueMessage() { return _minValueMessage; }
    Engine::UI::Event<>& MaxValueMessage() { return _maxValueMessage; }
    bool Animating() const { return _animating; }
    float SnapTime() const { return _snapTime; }

    // IToggle: on is the maximum end.
    const std::string& Id() const override { return _id; }
    bool IsOn() const override;
    void Set(bool on) override;
    void SetWithoutNotify(bool on) override { SetSelected(on); }
    ::Rx::Observable<bool> OnValueChanged() override { return AsObservable(); }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnCloned(const Engine::CloneMap& map) override;

    // How far (in slider units) the value must travel between press and release to count as a drag.
    static constexpr float DragDistance = 0.3f;

protected:
    void OnEnable() override;
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    void OnSliderValueChanged(float value);
    void ApplyAlphas();
    float MinEnd() const;
    float MaxEnd() const;

    Graphics _graphics;
    float _snapTime = 0.2f;  // seconds
    std::string _id;
    Engine::UI::Event<> _minValueMessage;
    Engine::UI::Event<> _maxValueMessage;

    float _targetValue = 0.0f;
    float _startingValue = 0.0f;
    double _timePointerUp = 0.0;  // real time
    bool _animating = false;
    float _dragValue = 0.0f;
    float _dragChanged = 0.0f;
    bool _following = false;
    Engine::UI::EventConnection _sliderConnection;
};

}  // namespace Common::UI
