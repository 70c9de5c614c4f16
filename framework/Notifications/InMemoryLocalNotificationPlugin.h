#pragma once

#include "framework/Notifications/ILocalNotificationPlugin.h"
#include "framework/Notifications/LocalNotificationSchedule.h"

#include <vector>

namespace Notifications {

// Keeps the registered notifications in memory, in registration order: the plugin of tests and of
// runs without a data directory.
class InMemoryLocalNotificationPlugin final : public ILocalNotificationPlugin {
public:
    Engine::Result<void> Register(std::string_view text, float timing, float ttl, std::int32_t id) override;
    Engine::Result<void> Cancel(std::int32_t id) override;

    const std::vector<LocalNotificationSchedule>& Registered() const { return _registered; }

private:
    std::vector<LocalNotificationSchedule> _registered;
};

}  // namespace Notifications
