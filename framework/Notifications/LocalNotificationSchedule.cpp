/*
 * Converts single notifications to and from JSON and reads a whole list from text. CreateFromJson
 * parses the text as a LocalNotificationScheduleArray and hands out the list inside it.
 */
#include "framework/Notifications/LocalNotificationSchedule.h"

#include "engine/core/Log.h"
#include "framework/Firebase/RemoteConfig/RecordJson.h"
#include "framework/Notifications/LocalNotificationScheduleArray.h"

namespace Notifications {

using Firebase::RemoteConfig::RecordJson::Read;

std::vector<LocalNotificationSchedule> LocalNotificationSchedule::CreateFromJson(std::string_view json) {
    auto array = Firebase::RemoteConfig::RecordJson::Parse<LocalNotificationScheduleArray>(json);
    // A parse failure ends here as a warning, so callers cannot tell it from a valid but empty
    // list by the result alone.
    if (!array) {
        Engine::Log::WarningFormat("Cannot read local notification schedules: {0}", array.Error());
        return {};
    }
    // Moves the list out of the temporary array, which is discarded anyway.
    return std::move(array.Value().schedule);
}

void from_json(const nlohmann::json& json, LocalNotificationSchedule& schedule) {
    Read(json, "timing", schedule.timing);
    Read(json, "ttl", schedule.ttl);
    Read(json, "text", schedule.text);
    Read(json, "id", schedule.id);
}

void to_json(nlohmann::json& json, const LocalNotificationSchedule& schedule) {
    json = nlohmann::json{
        {"timing", schedule.timing}, {"ttl", schedule.ttl}, {"text", schedule.text}, {"id", schedule.id}};
}

}  // namespace Notifications
