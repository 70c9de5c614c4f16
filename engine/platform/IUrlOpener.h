#pragma once

#include <string_view>

namespace Engine {

// The platform's open-address service: hands a web or mail address to the desktop, which opens
// the browser or the mail application.
//
// Only web and mail addresses are handed over (http, https, mailto, without control characters
// or spaces): an address is often built from configuration and player data, and the desktop's
// opener would run whatever handler another scheme names.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    // False when the address was refused or could not be handed over (the reason is logged).
    virtual bool OpenUrl(std::string_view url) = 0;

    // The address passes the scheme and character rules above.
    static bool IsOpenable(std::string_view url);

protected:
    // IsOpenable; a refused address is logged as a warning.
    static bool Admits(std::string_view url);
};

}  // namespace Engine
