/*
 * Maps the record of per-language reminders to and from JSON and picks the list for an interface
 * language. The JSON keys match the struct's member names, whereas the lookup takes language
 * codes; the two differ for Spanish.
 */
#include "framework/Notifications/LocalNotificationConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Notifications {
namespace {

// The interface languages' codes; Spanish is "es" although its schedules are named `sp`.
constexpr std::string_view GermanCode = "de";
constexpr std::string_view FrenchCode = "fr";
constexpr std::string_view SpanishCode = "es";
constexpr std::string_view ItalianCode = "it";
constexpr std::string_view PortugueseCode = "pt";

}  // namespace

using Firebase::RemoteConfig::RecordJson::Read;

// Returns a reference into this record, so it must not be used after the record is gone or
// changed. The comparison is exact: "de-DE" or "DE" gets the English list, and so does the Spanish
// key "sp".
const std::vector<LocalNotificationSchedule>& LocalNotificationConfig::GetLocalNotificationSchedule(
    std::string_view language) const {
    if (language == GermanCode)
        return de.schedule;
    if (language == FrenchCode)
        return fr.schedule;
    if (language == SpanishCode)
        return sp.schedule;
    if (language == ItalianCode)
        return it.schedule;
    if (language == PortugueseCode)
        return pt.schedule;
    return en.schedule;
}

void from_json(const nlohmann::json& json, LocalNotificationConfig& config) {
    Read(json, "en", config.en);
    Read(json, "fr", config.fr);
    Read(json, "de", config.de);
    // Stays "sp" here and in to_json; using the language code "es" on one side alone would stop
    // written records from being read back.
    Read(json, "sp", config.sp);
    Read(json, "it", config.it);
    Read(json, "pt", config.pt);
}

void to_json(nlohmann::json& json, const LocalNotificationConfig& config) {
    json = nlohmann::json{{"en", config.en}, {"fr", config.fr}, {"de", config.de},
                          {"sp", config.sp}, {"it", config.it}, {"pt", config.pt}};
}

}  // namespace Notifications
