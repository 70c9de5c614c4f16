#pragma once

#include <cstdint>
#include <vector>

namespace Popups {

// Entering `view` (a view id) makes the popup space `space` ready.
struct ViewAccess {
    int view = -1;
    std::int32_t space = -1;
};

using ViewAccessList = std::vector<ViewAccess>;

}  // namespace Popups
