/*
 * Runs the flash as a small state machine made of a target, a current value and a wait.
 * TouchedByPlayer sets the target to 1 and enables the component; Update then eases towards it,
 * swaps the target to 0 at the top and disables the component at the bottom. Init puts both values
 * back to 0 and writes that to the material at once.
 */
#include "game/Objects/TouchedColor.h"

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

TouchedColor::TouchedColor(const ColorPropagationConfig* config, float delay, Engine::MeshRenderer* renderer)
    : _renderer(renderer), _colorPropagation(config), _delay(delay) {
    SetEnabled(false);
}

void TouchedColor::Init() {
    _toProperty = 0.0f;
    _currentProperty = 0.0f;
    SetEnabled(false);
    UpdateProperty();
}

// Without `forceReset` the current value is kept, so a touch during the fade at 0.4 rises again
// from 0.4.
void TouchedColor::TouchedByPlayer(bool forceReset) {
    SetEnabled(true);
    _toProperty = 1.0f;
    if (forceReset) {
        _currentProperty = 0.0f;
        _waitTime = _delay;
    }
}

void TouchedColor::Update() {
    _waitTime -= Engine::Time::DeltaTime();
    if (_waitTime > 0.0f)
        return;
    _waitTime = 0.0f;
    const auto timing = _colorPropagation->HighlightTiming();
    // Each step covers a fraction of the remaining gap: at a rate of 0.25 a rise goes 0, 0.25,
    // 0.4375.
    _currentProperty = Lerp(_currentProperty, _toProperty, _toProperty > 0.0f ? timing.x : timing.y);
    // Easing by fractions only approaches the target, so the last 0.001 is snapped; the turn back
    // and the end both depend on it.
    if (std::abs(_currentProperty - _toProperty) < 0.001f) {
        _currentProperty = _toProperty;
        // At the top the flash turns back; at the bottom it is over.
        if (_toProperty > 0.1f)
            _toProperty = 0.0f;
        else
            SetEnabled(false);
    }
    UpdateProperty();
}

void TouchedColor::UpdateProperty() {
    WriteRendererFloat(*this, _renderer, _propertyBlock, PROPERTY_ID, _currentProperty);
}

void TouchedColor::OnCloned(const Engine::CloneMap& map) {
    _renderer = map.Remap(_renderer);
}
