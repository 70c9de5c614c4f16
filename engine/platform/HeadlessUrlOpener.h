#pragma once

#include "engine/platform/IUrlOpener.h"

namespace Engine {

// Opens addresses as a log line only, so that tests, the bot and tools never start other
// programs. Addresses the rules refuse are refused here too.
class HeadlessUrlOpener final : public IUrlOpener {
public:
    bool OpenUrl(std::string_view url) override;
};

}  // namespace Engine
