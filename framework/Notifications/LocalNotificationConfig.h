#pragma once

#include "framework/Notifications/LocalNotificationScheduleArray.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace Notifications {

// The local notifications record of the remote configuration (key "localNotificationConfig"):
// the reminders of each interface language.
struct LocalNotificationConfig {
    LocalNotificationScheduleArray en;
    LocalNotificationScheduleArray fr;
    LocalNotificationScheduleArray de;
    LocalNotificationScheduleArray sp;
    LocalNotificationScheduleArray it;
    LocalNotificationScheduleArray pt;

    // The schedules of the interface language `language` ("de", "fr", "es", "it", "pt"); English
    // for any other code.
    const std::vector<LocalNotificationSchedule>& GetLocalNotificationSchedule(
        std::string_view language) const;

    friend bool operator==(const LocalNotificationConfig&, const LocalNotificationConfig&) = default;
};

void from_json(const nlohmann::json& json, LocalNotificationConfig& config);
void to_json(nlohmann::json& json, const LocalNotificationConfig& config);

}  // namespace Notifications
