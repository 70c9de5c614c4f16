/*
 * Copies a label's text and alpha into UI components, doing nothing until both the label and the
 * text component exist.
 */
#include "game/Scene/BallCounterText.h"

#include "engine/render/TextLabel.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void BallCounterText::Awake() {
    _text = GetComponent<Engine::UI::Text>();
}

void BallCounterText::Mirror() {
    if (_counter == nullptr || _text == nullptr)
        return;
    if (_text->GetText() != _counter->Text())
        _text->SetText(_counter->Text());
    if (_group != nullptr) {
        _group->SetAlpha(_counter->Alpha());
        // With a group the fade goes there alone, and the text keeps its own alpha.
        return;
    }
    Engine::Color color = _text->Color();
    if (color.a != _counter->Alpha()) {
        color.a = _counter->Alpha();
        _text->SetColor(color);
    }
}
