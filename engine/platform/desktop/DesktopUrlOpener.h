#pragma once

#include "engine/platform/IUrlOpener.h"

namespace Engine {

// Opens addresses on the desktop through SDL: the desktop's browser or mail application. For a
// game with a window; a headless run uses HeadlessUrlOpener.
class DesktopUrlOpener final : public IUrlOpener {
public:
    bool OpenUrl(std::string_view url) override;
};

}  // namespace Engine
