/*
 * Checks an address against a fixed list of schemes, then hands it to SDL or, when headless, only
 * logs it. OpenUrl calls IsOpenable before it looks at the headless flag, so both modes refuse the
 * same addresses. With a window, true means that SDL took the request, not that a page was shown.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace Engine {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    // std::tolower is undefined for negative values other than EOF, hence the casts.
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool DesktopUrlOpener::IsOpenable(std::string_view url) {
    constexpr std::array<std::string_view, 3> schemes{"https://", "http://", "mailto:"};
    bool knownScheme = std::any_of(schemes.begin(), schemes.end(), [url](std::string_view scheme) {
        return url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme);
    });
    if (!knownScheme)
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up, as in UTF-8 text, pass.
        return u <= 0x20 || u == 0x7f;
    });
}

bool DesktopUrlOpener::OpenUrl(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::WarningFormat("Refused to open the address \"{0}\": only http, https and mailto addresses open",
                           url);
        return false;
    }
    if (_headless) {
        Log::InfoFormat("Open address: {0}", url);
        return true;
    }
    std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::WarningFormat("Could not open the address {0}: {1}", url, SDL_GetError());
        return false;
    }
    Log::InfoFormat("Opened address: {0}", url);
    return true;
}

}  // namespace Engine
