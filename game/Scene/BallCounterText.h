#pragma once

#include "engine/core/Component.h"

namespace Engine {
class TextLabel;
}
namespace Engine::UI {
class Text;
}

// Shows the runtime's ball counter on the board: every frame, the text on this object takes the
// counter's text ("x3") and its fading alpha.
class BallCounterText : public Engine::ComponentT<BallCounterText> {
public:
    explicit BallCounterText(const Engine::TextLabel* counter = nullptr) : _counter(counter) {}

    // Copies the counter's state now.
    void Mirror();

protected:
    void Awake() override;
    void LateUpdate() override { Mirror(); }

private:
    const Engine::TextLabel* _counter = nullptr;
    Engine::UI::Text* _text = nullptr;
};
