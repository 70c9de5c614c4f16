/*
 * Eases a shown value towards a target that touches push up, and uses the enabled flag as its
 * motion switch. Touched enables the component, and Update writes each new value to the renderer,
 * then disables it on arrival. The target survives that stop, so later touches build on earlier
 * ones until Init.
 */
#include "game/Objects/ColorPropagation.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Objects/RendererFloat.h"

#include <algorithm>
#include <cmath>

namespace {

float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

ColorPropagation::ColorPropagation(const ColorPropagationConfig* config, Engine::MeshRenderer* renderer)
    : _renderer(renderer), _colorPropagation(config) {
    SetEnabled(false);
}

void ColorPropagation::Touched(float progression) {
    // From a target of 0.7, a progression of 0.5 gives 1.2, which is cut to 1.
    _toProperty = std::max(_colorPropagation->MinTouchedValue(), std::min(1.0f, _toProperty + progression));
    SetEnabled(true);
}

void ColorPropagation::Update() {
    _currentProperty = Lerp(_currentProperty, _toProperty, _colorPropagation->Timing());
    if (std::abs(_currentProperty - _toProperty) < 0.001f) {
        // Easing covers only a fraction of the gap, so snapping is what ends it.
        _currentProperty = _toProperty;
        SetEnabled(false);
    }
    UpdateProperty();
}

void ColorPropagation::UpdateProperty() {
    WriteRendererFloat(*this, _renderer, _propertyBlock, PROPERTY_ID, _currentProperty);
}

void ColorPropagation::Init() {
    _toProperty = 0.0f;
    _currentProperty = 0.0f;
    UpdateProperty();
    SetEnabled(false);
}

void ColorPropagation::OnCloned(const Engine::CloneMap& map) {
    _renderer = map.Remap(_renderer);
}
