/*
 * Wraps one language's reminders in a type of its own, so that the list has a JSON object form and
 * can be compared as a whole.
 */
#pragma once

#include "framework/Notifications/LocalNotificationSchedule.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <string>
#include <vector>

namespace Notifications {

// The notifications of one language.
struct LocalNotificationScheduleArray {
    std::vector<LocalNotificationSchedule> schedule;

    // { "schedule": [ ... ] }
    std::string ToJson() const;

    // Compares element by element, so the same reminders in another order are not equal.
    friend bool operator==(const LocalNotificationScheduleArray&,
                           const LocalNotificationScheduleArray&) = default;
};

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              LocalNotificationScheduleArray& array);
// The JSON library finds this by argument-dependent lookup, so it must stay in the namespace of
// its type.
void to_json(nlohmann::json& json, const LocalNotificationScheduleArray& array);

}  // namespace Notifications
