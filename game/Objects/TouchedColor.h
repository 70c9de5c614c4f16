#pragma once

#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {
class MeshRenderer;
}
class ColorPropagationConfig;

// A flash on a piece the ball touches: the material float "_ColorLerp" rises to 1 and falls back
// to 0 at the rates of HighlightTiming. A forced flash (a zone entered) first waits `delay`
// seconds. The component is enabled only while the flash moves or waits.
class TouchedColor : public Engine::ComponentT<TouchedColor> {
public:
    static constexpr const char* PROPERTY_ID = "_ColorLerp";

    // The renderer defaults to the one on the same object; `config` must outlive the component.
    TouchedColor(const ColorPropagationConfig* config, float delay = 0.0f,
                 Engine::MeshRenderer* renderer = nullptr);

    void Init();
    void TouchedByPlayer(bool forceReset);
    void UpdateProperty();

    float ToProperty() const { return _toProperty; }
    float CurrentProperty() const { return _currentProperty; }
    float Delay() const { return _delay; }
    float WaitTime() const { return _waitTime; }

protected:
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::MeshRenderer* _renderer;
    const ColorPropagationConfig* _colorPropagation;
    Engine::MaterialPropertyBlock _propertyBlock;
    float _toProperty = 0.0f;
    float _currentProperty = 0.0f;
    float _delay = 0.0f;     // s before a forced flash starts
    float _waitTime = 0.0f;  // s left before the flash moves
};
