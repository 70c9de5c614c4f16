/*
 * Stores a list of notifications as an object with the single member "schedule", the shape that
 * LocalNotificationSchedule::CreateFromJson reads.
 */
#include "framework/Notifications/LocalNotificationScheduleArray.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Notifications {

std::string LocalNotificationScheduleArray::ToJson() const {
    return Firebase::RemoteConfig::RecordJson::ToText(*this);
}

void from_json(const nlohmann::json& json, LocalNotificationScheduleArray& array) {
    Firebase::RemoteConfig::RecordJson::Read(json, "schedule", array.schedule);
}

// The member name must stay the same as in from_json, or saved lists lose their entries.
void to_json(nlohmann::json& json, const LocalNotificationScheduleArray& array) {
    json = nlohmann::json{{"schedule", array.schedule}};
}

}  // namespace Notifications
