#pragma once

#include "engine/window/IInputListener.h"

#include <glm/vec2.hpp>

#include <functional>
#include <set>

namespace Varnel {

// Stands between the window and the game while the debug console shows: a press the console
// takes (over its window, or while it edits a field) never reaches the game, nor do the moves and
// the release of that pointer; a press the game took stays the game's until it is released, even
// when it drags over the console. The back key is the console's while it has the keyboard.
class DebugInputFilter : public Engine::IInputListener {
public:
    // Whether the console takes a press at this position (pixels, bottom-left origin).
    using PointerCapture = std::function<bool(glm::vec2 position)>;
    using KeyboardCapture = std::function<bool()>;

    DebugInputFilter(Engine::IInputListener& game, PointerCapture pointer, KeyboardCapture keyboard);

    void OnPointerEvent(const Engine::PointerEvent& event) override;
    void OnBackKey() override;

private:
    Engine::IInputListener& _game;
    PointerCapture _pointerCapture;
    KeyboardCapture _keyboardCapture;
    std::set<int> _captured;  // pointers whose press the console took, until their release
};

}  // namespace Varnel
