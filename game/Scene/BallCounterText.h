#pragma once

#include "engine/core/Component.h"

namespace Engine {
class TextLabel;
}
namespace Engine::UI {
class CanvasGroup;
class Text;
}  // namespace Engine::UI

// Shows the runtime's ball counter on the board: every frame, the text on this object takes the
// counter's text ("x3"), and its fading alpha goes to `group` (the whole counter with its icon and
// background) when one is given, else to the text.
class BallCounterText : public Engine::ComponentT<BallCounterText> {
public:
    explicit BallCounterText(const Engine::TextLabel* counter = nullptr,
                             Engine::UI::CanvasGroup* group = nullptr)
        : _counter(counter), _group(group) {}

    // Copies the counter's state now.
    void Mirror();

protected:
    void Awake() override;
    void LateUpdate() override { Mirror(); }
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    const Engine::TextLabel* _counter = nullptr;
    Engine::UI::CanvasGroup* _group = nullptr;
    Engine::UI::Text* _text = nullptr;
};
