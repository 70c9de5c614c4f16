/*
 * Holds a label's colour and fades its alpha over time. A positive _fadeDuration marks a running
 * fade, so setting it to zero is how the setters and the last step end one.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/Time.h"

namespace Engine {

void TextLabel::SetColor(const Engine::Color& color) {
    _color = color;
    _fadeDuration = 0.0f;
}

void TextLabel::SetAlpha(float alpha) {
    _color.a = alpha;
    _fadeDuration = 0.0f;
}

void TextLabel::FadeAlpha(float target, float seconds) {
    // Written as a negation so that NaN also takes the immediate path.
    if (!(seconds > 0.0f)) {
        SetAlpha(target);
        return;
    }
    _fadeFrom = _color.a;
    _fadeTo = target;
    _fadeDuration = seconds;
    _fadeElapsed = 0.0f;
}

void TextLabel::AdvanceFade(float seconds) {
    if (_fadeDuration <= 0.0f || !(seconds > 0.0f))
        return;
    _fadeElapsed += seconds;
    if (_fadeElapsed >= _fadeDuration) {
        _color.a = _fadeTo;
        _fadeDuration = 0.0f;
        return;
    }
    const float t = _fadeElapsed / _fadeDuration;
    // Fading 1 to 0 over 2 seconds gives 0.75 after 0.5.
    _color.a = _fadeFrom + (_fadeTo - _fadeFrom) * t;
}

void TextLabel::Update() {
    AdvanceFade(Time::DeltaTime());
}

}  // namespace Engine
