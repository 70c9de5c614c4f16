#pragma once

#include "engine/platform/IShareSheet.h"

namespace Engine {

// The share sheet of a run without a window: the text is written to the log.
class HeadlessShareSheet final : public IShareSheet {
public:
    bool ShareText(std::string_view text) override;
};

}  // namespace Engine
