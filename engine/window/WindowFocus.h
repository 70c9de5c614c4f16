#pragma once

union SDL_Event;

namespace Engine {

class ApplicationFocus;

// What a window event says of the application's state: losing or gaining input focus sets the
// focus; being minimised or hidden pauses it, being restored or shown again resumes it. Other
// events leave the state alone. Returns true when the event was one of these.
bool ApplyWindowFocusEvent(const SDL_Event& event, ApplicationFocus& focus);

}  // namespace Engine
