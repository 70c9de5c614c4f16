#pragma once

#include <string_view>

namespace Notifications::Desktop {

// The desktop's notification service: shows one text now, or does nothing when there is none.
class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    virtual void Show(std::string_view title, std::string_view body) = 0;
};

}  // namespace Notifications::Desktop
