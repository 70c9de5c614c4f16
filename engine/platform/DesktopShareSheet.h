#pragma once

#include "engine/platform/IShareSheet.h"

namespace Engine {

// The desktop's stand-in for a share sheet: the text goes to the clipboard (through SDL, when the
// game has a window) and a short line tells the player so. Headless, the line alone is written.
class DesktopShareSheet final : public IShareSheet {
public:
    explicit DesktopShareSheet(bool headless) : _headless(headless) {}

    bool ShareText(std::string_view text) override;

private:
    bool _headless;
};

}  // namespace Engine
