#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// How the game's window is opened. The defaults give the phone-shaped portrait window.
struct WindowSettings {
    std::string title = "Varnel";  ///< title bar text
    int width = 540;               ///< window size in screen coordinates (points), > 0
    int height = 960;              ///< window size in screen coordinates (points), > 0
    int minWidth = 320;            ///< the smallest size a resize may give it, in points
    int minHeight = 360;           ///< (below it the screens cannot fit their elements)
    std::filesystem::path icon;    ///< a PNG shown by the title bar and the task switcher; empty: none
    bool resizable = true;         ///< the user may resize it; the drawable size follows
    bool highDpi = true;           ///< ask for a drawable at the display's full pixel density
    bool vsync = true;             ///< swap on the display's refresh (falls back to no sync if refused)
    bool visible = true;           ///< false: a hidden window (tests, screenshots)
    int depthBits = 24;            ///< bits of the default framebuffer's depth buffer
    int samples = 4;               ///< multisampling of the default framebuffer; 0 or 1: none
};

}  // namespace Engine
