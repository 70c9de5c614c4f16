#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <string_view>

namespace Notifications {

// The platform's notification scheduler: what the phone's native plugin does, and what the
// desktop stands in for. Both calls may fail; the failure says why.
class ILocalNotificationPlugin {
public:
    virtual ~ILocalNotificationPlugin() = default;

    // Shows `text` `timing` hours from now unless cancelled; it lapses `ttl` hours from now.
    // Registering an id again replaces the earlier notification of that id.
    virtual Engine::Result<void> Register(std::string_view text, float timing, float ttl,
                                          std::int32_t id) = 0;
    // The notification of this id will not be shown; an unknown id is no failure.
    virtual Engine::Result<void> Cancel(std::int32_t id) = 0;
};

}  // namespace Notifications
