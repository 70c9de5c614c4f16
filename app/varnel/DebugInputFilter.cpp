/*
 * Settles who owns a pointer at its Down event and keeps to that until Up or Cancel, by
 * remembering the ids the console took; events it does not hold back go on to the game unchanged.
 */
#include "app/varnel/DebugInputFilter.h"

#include <utility>

namespace Varnel {

DebugInputFilter::DebugInputFilter(Engine::IInputListener& game, PointerCapture pointer,
                                   KeyboardCapture keyboard)
    : _game(game), _pointerCapture(std::move(pointer)), _keyboardCapture(std::move(keyboard)) {}

void DebugInputFilter::OnPointerEvent(const Engine::PointerEvent& event) {
    const int id = event.pointerId;
    switch (event.phase) {
        case Engine::PointerPhase::Down:
            if (_pointerCapture && _pointerCapture(event.position)) {
                _captured.insert(id);
                return;
            }
            // Clears an id left over from a press whose release never arrived, or this press's
            // moves would be withheld.
            _captured.erase(id);
            break;
        case Engine::PointerPhase::Move:
            if (_captured.contains(id))
                return;
            break;
        case Engine::PointerPhase::Up:
        case Engine::PointerPhase::Cancel:
            // Erasing tests ownership and ends it in one step.
            if (_captured.erase(id) > 0)
                return;
            break;
    }
    _game.OnPointerEvent(event);
}

void DebugInputFilter::OnBackKey() {
    if (_keyboardCapture && _keyboardCapture())
        return;
    _game.OnBackKey();
}

}  // namespace Varnel
