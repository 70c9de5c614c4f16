#pragma once

#include <string_view>

namespace Engine {

// The platform's open-address service: hands a web or mail address to the desktop, which opens
// the browser or the mail application.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    // False when the address was refused or could not be handed over (the reason is logged).
    virtual bool OpenUrl(std::string_view url) = 0;
};

}  // namespace Engine
