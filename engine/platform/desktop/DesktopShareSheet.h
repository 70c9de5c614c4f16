#pragma once

#include "engine/platform/IShareSheet.h"

namespace Engine {

// The desktop's stand-in for a share sheet: the text goes to the clipboard through SDL and a
// short line tells the player so. For a game with a window; a headless run uses HeadlessShareSheet.
class DesktopShareSheet final : public IShareSheet {
public:
    bool ShareText(std::string_view text) override;
};

}  // namespace Engine
