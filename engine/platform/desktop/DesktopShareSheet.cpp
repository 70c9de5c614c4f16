#include "engine/platform/desktop/DesktopShareSheet.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace Engine {

bool DesktopShareSheet::ShareText(std::string_view text) {
    // The clipboard belongs to the video subsystem: without it SDL has nowhere to put the text.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::WarningFormat("Share: no window to reach the clipboard; text: {0}", text);
        return false;
    }
    std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::WarningFormat("Share: could not copy the text to the clipboard: {0}", SDL_GetError());
        return false;
    }
    Log::Info("Share: text copied to the clipboard");
    return true;
}

}  // namespace Engine
