/*
 * Maps the list to an object with the single member "schedule" and back; the elements go through
 * the JSON functions of LocalNotificationSchedule. The text of ToJson is what
 * LocalNotificationSchedule::CreateFromJson reads.
 */
#include "framework/Notifications/LocalNotificationScheduleArray.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Notifications {

std::string LocalNotificationScheduleArray::ToJson() const {
    return Firebase::RemoteConfig::RecordJson::ToText(*this);
}

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              LocalNotificationScheduleArray& array) {
    return reader.ExpectObject(json, path, {"schedule"}) &&
           Firebase::RemoteConfig::RecordJson::Read(reader, json, path, "schedule", array.schedule);
}

void to_json(nlohmann::json& json, const LocalNotificationScheduleArray& array) {
    // An empty list is still written, as an empty array.
    json = nlohmann::json{{"schedule", array.schedule}};
}

}  // namespace Notifications
