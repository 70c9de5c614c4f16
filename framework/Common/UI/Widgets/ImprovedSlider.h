#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace Engine::UI {
class Image;
class Slider;
class Text;
}  // namespace Engine::UI

namespace Common::UI {

// A slider that snaps to steps of `snappingPercentage` of its range when released after a drag,
// and jumps to the other end when tapped; it glides there over `snapTime` seconds of real time.
// It shows its value in a label and as the alpha of an icon. It sits on the slider's object,
// after the slider.
class ImprovedSlider : public Engine::ComponentT<ImprovedSlider>,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IPointerUpHandler {
public:
    struct Settings {
        Engine::UI::Slider* slider = nullptr;
        Engine::UI::Text* currentValueLabel = nullptr;  // optional
        std::string currentValuePrefix;
        std::string currentValueSuffix;
        Engine::UI::Image* fadingIcon = nullptr;  // optional
        float snappingPercentage = 0.25f;         // one step, as a share of the range
        float snapTime = 0.2f;                    // seconds
    };

    ImprovedSlider() = default;
    explicit ImprovedSlider(Settings settings) : _settings(std::move(settings)) {}
    ImprovedSlider(const ImprovedSlider& other);
    ~ImprovedSlider() override;

    // Follows a change of the slider's value (the slider's event is wired to it when enabled).
    void OnValueChanged();

    static float Lerp(float min, float max, float percentageBetween) {
        return min + (max - min) * percentageBetween;
    }
    static Engine::Color ChangeAlpha(Engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }

    const Settings& GetSettings() const { return _settings; }
    bool Animating() const { return _animating; }
    float TargetValue() const { return _targetValue; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    void RefreshDisplay();

    Settings _settings;
    float _targetValue = 0.0f;
    float _startingValue = 0.0f;
    double _timePressed = 0.0;  // real time of the press, then of the release that started the snap
    bool _beenDragging = false;
    bool _animating = false;
    bool _following = false;
    Engine::UI::EventConnection _sliderConnection;

    static std::string _builder;  // reused for the label's text
};

}  // namespace Common::UI
