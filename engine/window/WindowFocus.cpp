/*
 * Maps SDL window events onto two separate switches of ApplicationFocus, focused and paused, and
 * reports whether the event was one of them.
 */
#include "engine/window/WindowFocus.h"

#include "engine/core/ApplicationFocus.h"

#include <SDL2/SDL.h>

namespace Engine {

bool ApplyWindowFocusEvent(const SDL_Event& event, ApplicationFocus& focus) {
    if (event.type != SDL_WINDOWEVENT)
        return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focus.SetFocus(false);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focus.SetFocus(true);
            return true;
        // Only the pause changes here; focus waits for its own event, so neither switch is
        // inferred from the other.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            focus.SetPaused(true);
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            focus.SetPaused(false);
            return true;
        default:
            return false;
    }
}

}  // namespace Engine
