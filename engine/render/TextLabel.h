#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>
#include <utility>

namespace Engine {

// A line of text on screen, in state only, with a linear opacity fade driven by game time.
class TextLabel : public ComponentT<TextLabel> {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text, const Engine::Color& color = Engine::Color::White())
        : _text(std::move(text)), _color(color) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    Engine::Color Color() const { return _color; }
    // Also ends a running fade: the caller's colour wins.
    void SetColor(const Engine::Color& color);
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha);

    // Moves the alpha from its current value to `target` in a straight line over `seconds` of game
    // time, replacing any running fade. Zero or fewer seconds sets it at once.
    void FadeAlpha(float target, float seconds);
    bool IsFading() const { return _fadeDuration > 0.0f; }
    // Advances a running fade (Update does this with the frame's game time).
    void AdvanceFade(float seconds);

protected:
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    std::string _text;
    Engine::Color _color = Engine::Color::White();
    float _fadeFrom = 0.0f;
    float _fadeTo = 0.0f;
    float _fadeDuration = 0.0f;  // seconds; 0 when no fade runs
    float _fadeElapsed = 0.0f;   // seconds
};

}  // namespace Engine
