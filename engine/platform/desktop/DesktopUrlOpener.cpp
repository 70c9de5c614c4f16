/*
 * Hands an address to SDL only after Admits accepts it, and returns whether SDL took it.
 */
#include "engine/platform/desktop/DesktopUrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace Engine {

bool DesktopUrlOpener::OpenUrl(std::string_view url) {
    if (!Admits(url))
        return false;
    // SDL needs a terminated string, which a string_view does not guarantee.
    std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::WarningFormat("Could not open the address {0}: {1}", url, SDL_GetError());
        return false;
    }
    Log::InfoFormat("Opened address: {0}", url);
    return true;
}

}  // namespace Engine
