#pragma once

#include "framework/Notifications/LocalNotificationScheduleArray.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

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

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              LocalNotificationConfig& config);
// Values outside their documented range take the default's (docs/remote-config.md): a language
// whose schedules are not all valid takes the default's schedules of that language.
void KeepInRange(Firebase::RemoteConfig::RecordJson::Bounds& bounds, std::string_view path,
                 LocalNotificationConfig& config, const LocalNotificationConfig& defaults);
void to_json(nlohmann::json& json, const LocalNotificationConfig& config);

}  // namespace Notifications
