#pragma once

#include "engine/window/IInputListener.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

union SDL_Event;

namespace Engine {

// Turns SDL's input events into the pointer and back-key events of IInputListener. The mouse acts
// as one finger: only a left-button press starts a pointer, motion is reported only while it is
// held, and releasing it (or losing the window's focus) ends it. Touch fingers are pointers of
// their own; the mouse events SDL synthesises from touches are ignored so a finger is never
// reported twice.
class InputTranslator {
public:
    // windowSize in screen coordinates (the size mouse events use), drawableSize in pixels.
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);

    // Returns true when the event was input and has been handled (reported or deliberately dropped).
    bool Translate(const SDL_Event& event, IInputListener& listener, double time);

    // Ends every pointer that is down with a Cancel (the window lost focus or is closing).
    void CancelAll(IInputListener& listener, double time);

    bool MouseDown() const { return _mouseDown; }
    std::size_t ActiveFingers() const { return _fingers.size(); }

    // Window coordinates (points, y down) → pointer pixels (bottom-left origin, y up).
    glm::vec2 MouseToPixels(float x, float y) const;
    // SDL's normalised touch coordinates (0..1, y down) → pointer pixels.
    glm::vec2 TouchToPixels(float x, float y) const;

private:
    struct Finger {
        std::int64_t touchId;
        std::int64_t fingerId;
        int pointerId;
        glm::vec2 position;
    };

    void Emit(IInputListener& listener, PointerPhase phase, int pointerId, glm::vec2 position, double time);
    int FindFinger(std::int64_t touchId, std::int64_t fingerId) const;
    int NextPointerId() const;

    glm::vec2 _windowSize{1.0f};
    glm::vec2 _drawableSize{1.0f};
    bool _mouseDown = false;
    glm::vec2 _mousePosition{0.0f};
    std::vector<Finger> _fingers;
};

}  // namespace Engine
