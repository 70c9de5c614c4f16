#pragma once

#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {
class MeshRenderer;
}
class ColorPropagationConfig;

// Recolours a level object by how hard it was hit: each touch raises a target value, and the
// shown value eases towards it frame by frame into the material float "_ColorLerp". The component
// is enabled only while the shown value moves.
class ColorPropagation : public Engine::ComponentT<ColorPropagation> {
public:
    static constexpr const char* PROPERTY_ID = "_ColorLerp";

    // The renderer defaults to the one on the same object; `config` must outlive the component.
    explicit ColorPropagation(const ColorPropagationConfig* config, Engine::MeshRenderer* renderer = nullptr);

    // Raises the target by `progression`, never below MinTouchedValue nor above 1, and starts easing.
    void Touched(float progression);
    // Writes the shown value into the renderer's overrides.
    void UpdateProperty();
    // Untouched look, not moving.
    void Init();

    float ToProperty() const { return _toProperty; }
    void SetToProperty(float value) { _toProperty = value; }
    float CurrentProperty() const { return _currentProperty; }
    void SetCurrentProperty(float value) { _currentProperty = value; }

protected:
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::MeshRenderer* _renderer;
    Engine::MaterialPropertyBlock _propertyBlock;
    const ColorPropagationConfig* _colorPropagation;
    float _toProperty = 0.0f;
    float _currentProperty = 0.0f;
};
