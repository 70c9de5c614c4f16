#pragma once

#include "engine/platform/IUrlOpener.h"

#include <string_view>

namespace Engine {

// Opens addresses on the desktop: through SDL (the desktop's browser or mail application) when
// the game has a window, and only as a log line when it runs headless, so that tests, the bot and
// tools never start other programs.
//
// Only web and mail addresses are handed over (http, https, mailto, without control characters
// or spaces): an address is often built from configuration and player data, and the desktop's
// opener would run whatever handler another scheme names.
class DesktopUrlOpener final : public IUrlOpener {
public:
    explicit DesktopUrlOpener(bool headless) : _headless(headless) {}

    bool OpenUrl(std::string_view url) override;

    // The address passes the scheme and character rules above.
    static bool IsOpenable(std::string_view url);

private:
    bool _headless;
};

}  // namespace Engine
