#pragma once

#include <string_view>

namespace Engine {

// The platform's share sheet: offers a text to the apps the player shares with.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;

    // False when the text could not be offered (the reason is logged).
    virtual bool ShareText(std::string_view text) = 0;
};

}  // namespace Engine
