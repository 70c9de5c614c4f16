#pragma once

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Notifications {

// One local notification to register with the phone.
struct LocalNotificationSchedule {
    float timing = 0.0f;  ///< h from now until the notification shows
    float ttl = 0.0f;     ///< h after which it lapses
    std::string text;     ///< as the notification plugin takes it
    std::int32_t id = 0;  ///< the plugin's id; registering an id again replaces it

    // The schedules of a JSON object whose member "schedule" is their array (the form of
    // LocalNotificationScheduleArray::ToJson()). Unreadable text gives none, with a warning.
    static std::vector<LocalNotificationSchedule> CreateFromJson(std::string_view json);

    friend bool operator==(const LocalNotificationSchedule&, const LocalNotificationSchedule&) = default;
};

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              LocalNotificationSchedule& schedule);
void to_json(nlohmann::json& json, const LocalNotificationSchedule& schedule);

}  // namespace Notifications
