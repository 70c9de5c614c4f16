/*
 * Turns SDL events into pointer, back-key and letter-key calls on a listener, with positions in
 * drawable pixels measured from the lower-left corner. The left mouse button is pointer 0, and
 * fingers get ids from 1 that they hold until they lift. Translate() remembers what is down, so
 * that Move and Up are sent just for pointers whose Down was sent, and CancelAll() ends whatever
 * is still held. Positions depend on the sizes last given to SetSizes(), so it has to be called
 * again whenever the window or drawable changes size.
 */
#include "engine/window/InputTranslator.h"

#include "engine/core/Keyboard.h"

#include <SDL2/SDL.h>
#include <glm/common.hpp>

#include <algorithm>

namespace Engine {

const char* ToString(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down:
            return "Down";
        case PointerPhase::Move:
            return "Move";
        case PointerPhase::Up:
            return "Up";
        case PointerPhase::Cancel:
            return "Cancel";
    }
    return "?";
}

void InputTranslator::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // A minimised window reports 0 × 0; keep the divisions defined.
    _windowSize = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    _drawableSize = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
}

// Mouse events come in window units with y downwards, and the drawable may have more pixels than
// that. With a 400 × 800 window and an 800 × 1600 drawable the scale is 2, so (100, 200) becomes
// (200, 1600 - 400) = (200, 1200).
glm::vec2 InputTranslator::MouseToPixels(float x, float y) const {
    const glm::vec2 scale = _drawableSize / _windowSize;
    return {x * scale.x, _drawableSize.y - y * scale.y};
}

// SDL gives touch positions as fractions of the window, so the window size plays no part. On an
// 800 × 1600 drawable (0.25, 0.25) becomes (200, 1200).
glm::vec2 InputTranslator::TouchToPixels(float x, float y) const {
    return {x * _drawableSize.x, (1.0f - y) * _drawableSize.y};
}

// The position is taken by value, so a finger's entry may change or go away while the listener
// runs.
void InputTranslator::Emit(IInputListener& listener, PointerPhase phase, int pointerId, glm::vec2 position,
                           double time) {
    PointerEvent event;
    event.phase = phase;
    event.pointerId = pointerId;
    event.position = position;
    event.time = time;
    listener.OnPointerEvent(event);
}

// Both ids must match, since a finger id is told apart only within its own touch device. The index
// returned holds only until _fingers changes; -1 means the finger isn't tracked.
int InputTranslator::FindFinger(std::int64_t touchId, std::int64_t fingerId) const {
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i].touchId == touchId && _fingers[i].fingerId == fingerId)
            return static_cast<int>(i);
    }
    return -1;
}

int InputTranslator::NextPointerId() const {
    // The smallest id from 1 that no finger holds, so ids stay small like a phone's touch indices.
    for (int id = 1;; ++id) {
        // With ids 1 and 3 held, 1 is taken and 2 is returned. The list is finite, so the loop
        // ends.
        const bool taken = std::any_of(_fingers.begin(), _fingers.end(),
                                       [id](const Finger& f) { return f.pointerId == id; });
        if (!taken)
            return id;
    }
}

bool InputTranslator::Translate(const SDL_Event& event, IInputListener& listener, double time) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events under this id. They are swallowed here
            // because the finger events already cover them; otherwise one touch would arrive as
            // two pointers.
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return true;
            if (event.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
                // The state changes before the listener is told, so events it feeds back in meet
                // the new state.
                _mouseDown = true;
                _mousePosition =
                    MouseToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                Emit(listener, PointerPhase::Down, 0, _mousePosition, time);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return true;
            // Without the button held there is no pointer to move, so hovering isn't reported.
            if (_mouseDown) {
                const glm::vec2 position =
                    MouseToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                // Movement that maps to the same pixel position sends nothing.
                if (position != _mousePosition) {
                    _mousePosition = position;
                    Emit(listener, PointerPhase::Move, 0, _mousePosition, time);
                }
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return true;
            if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                _mousePosition =
                    MouseToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                Emit(listener, PointerPhase::Up, 0, _mousePosition, time);
            }
            return true;
        case SDL_FINGERDOWN: {
            const auto& f = event.tfinger;
            // A second down for a finger already held is ignored, so it keeps its id and gets no
            // second Down.
            if (FindFinger(f.touchId, f.fingerId) >= 0)
                return true;
            const int id = NextPointerId();
            _fingers.push_back({f.touchId, f.fingerId, id, TouchToPixels(f.x, f.y)});
            Emit(listener, PointerPhase::Down, id, _fingers.back().position, time);
            return true;
        }
        case SDL_FINGERMOTION: {
            const auto& f = event.tfinger;
            const int index = FindFinger(f.touchId, f.fingerId);
            if (index >= 0) {
                Finger& finger = _fingers[index];
                finger.position = TouchToPixels(f.x, f.y);
                Emit(listener, PointerPhase::Move, finger.pointerId, finger.position, time);
            }
            return true;
        }
        case SDL_FINGERUP: {
            const auto& f = event.tfinger;
            const int index = FindFinger(f.touchId, f.fingerId);
            if (index >= 0) {
                // The id is copied out because the erase destroys the entry. Erasing before the Up
                // frees the id, so a finger put down while the listener runs can already reuse it.
                const int id = _fingers[index].pointerId;
                _fingers.erase(_fingers.begin() + index);
                Emit(listener, PointerPhase::Up, id, TouchToPixels(f.x, f.y), time);
            }
            return true;
        }
        case SDL_KEYDOWN: {
            const SDL_Scancode code = event.key.keysym.scancode;
            if (event.key.repeat == 0)
                Keyboard::Instance().KeyDown(event.key.keysym.sym);
            // Matched by scancode, the key's physical place, while letters below go by keycode and
            // so follow the keyboard layout. Auto-repeat is skipped, so holding the key goes back
            // just once.
            if (event.key.repeat == 0 && (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK))
                listener.OnBackKey();
            const SDL_Keycode key = event.key.keysym.sym;
            // SDL's letter keycodes run consecutively and ignore Shift, so SDLK_c gives 'a' + 2 =
            // 'c', in lower case.
            if (event.key.repeat == 0 && key >= SDLK_a && key <= SDLK_z)
                listener.OnLetterKey(static_cast<char>('a' + (key - SDLK_a)));
            return true;
        }
        case SDL_KEYUP:
        case SDL_MOUSEWHEEL:
            return true;
        case SDL_WINDOWEVENT:
            // The release may go to another window after this, so held pointers are cancelled now.
            // Other window events return false, leaving them to the caller.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                CancelAll(listener, time);
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Each held pointer ends at its last known position. The state is cleared before the calls, so a
// second CancelAll() sends nothing, and a late Up for one of these pointers is swallowed.
void InputTranslator::CancelAll(IInputListener& listener, double time) {
    if (_mouseDown) {
        _mouseDown = false;
        Emit(listener, PointerPhase::Cancel, 0, _mousePosition, time);
    }
    // Take the list first: the listener may feed more events back in while it is told.
    std::vector<Finger> fingers;
    fingers.swap(_fingers);
    for (const Finger& finger : fingers)
        Emit(listener, PointerPhase::Cancel, finger.pointerId, finger.position, time);
}

}  // namespace Engine
