/*
 * Converts one reminder to and from JSON, and reads a whole list from text. CreateFromJson parses
 * the text as a LocalNotificationScheduleArray, which reads its elements through the ReadJson
 * below, and then takes the list out of it.
 */
#include "framework/Notifications/LocalNotificationSchedule.h"

#include "engine/core/Log.h"
#include "framework/Firebase/RemoteConfig/RecordJson.h"
#include "framework/Notifications/LocalNotificationScheduleArray.h"

namespace Notifications {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

std::vector<LocalNotificationSchedule> LocalNotificationSchedule::CreateFromJson(std::string_view json) {
    auto array = RecordJson::Parse<LocalNotificationScheduleArray>(json, "local notification schedules");
    // A caller gets the same empty list for unreadable text as for an empty array; only the
    // warning tells them apart.
    if (!array) {
        Engine::Log::WarningFormat("Cannot read local notification schedules: {0}", array.Error());
        return {};
    }
    // The parsed array is local, so its list is moved out and not copied.
    return std::move(array.Value().schedule);
}

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              LocalNotificationSchedule& schedule) {
    // The members are read in turn up to the first failure, so `schedule` may be partly filled
    // when this returns false.
    return reader.ExpectObject(json, path, {"timing", "ttl", "text", "id"}) &&
           RecordJson::Read(reader, json, path, "timing", schedule.timing) &&
           RecordJson::Read(reader, json, path, "ttl", schedule.ttl) &&
           RecordJson::Read(reader, json, path, "text", schedule.text) &&
           RecordJson::Read(reader, json, path, "id", schedule.id);
}

void to_json(nlohmann::json& json, const LocalNotificationSchedule& schedule) {
    json = nlohmann::json{
        {"timing", schedule.timing}, {"ttl", schedule.ttl}, {"text", schedule.text}, {"id", schedule.id}};
}

}  // namespace Notifications
