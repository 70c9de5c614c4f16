/*
 * Turns the remote record into checked reminder lists, one per language. ReadJson fills the record
 * from JSON, KeepInRange then compares each language's list with the limits below and falls back
 * to the defaults, and GetLocalNotificationSchedule picks the list for an interface language. The
 * member names are the JSON keys, while the lookup uses language codes, and the two differ for
 * Spanish.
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

// The valid range of a schedule: a year ahead at most, a bounded list and text.
constexpr float MaxHours = 8760.0f;
constexpr std::size_t MaxSchedules = 64;
// Compared with std::string::size(), so it counts bytes: an accented letter takes two in UTF-8.
constexpr std::size_t MaxTextBytes = 4096;

}  // namespace

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

// Codes are compared whole, so "de" gives the German list but "de-DE" gives the English one. The
// result refers into this config and must not outlive it.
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

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              LocalNotificationConfig& config) {
    // Reading stops at the first language that fails. By then `config` may already hold the
    // languages before it, so a caller should not use it after false.
    return reader.ExpectObject(json, path, {"en", "fr", "de", "sp", "it", "pt"}) &&
           RecordJson::Read(reader, json, path, "en", config.en) &&
           RecordJson::Read(reader, json, path, "fr", config.fr) &&
           RecordJson::Read(reader, json, path, "de", config.de) &&
           RecordJson::Read(reader, json, path, "sp", config.sp) &&
           RecordJson::Read(reader, json, path, "it", config.it) &&
           RecordJson::Read(reader, json, path, "pt", config.pt);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, LocalNotificationConfig& config,
                 const LocalNotificationConfig& defaults) {
    // Written as "inside the range" and not as "not outside it", so a NaN timing or ttl fails too:
    // every comparison with NaN is false.
    const auto valid = [](const LocalNotificationSchedule& s) {
        return s.timing >= 0.0f && s.timing <= MaxHours && s.ttl >= 0.0f && s.ttl <= MaxHours && s.id >= 0 &&
               s.text.size() <= MaxTextBytes;
    };
    const auto check = [&](const char* language, LocalNotificationScheduleArray& array,
                           const LocalNotificationScheduleArray& fallback) {
        // The lower count of 0 lets a language have no reminders. The path names the list, such as
        // "en.schedule" below `path`, and the last text repeats the limits in words, so it has to
        // change with the constants.
        bounds.CheckList(
            RecordJson::JoinPath(path, std::string(language) + ".schedule"), array.schedule,
            fallback.schedule, 0, MaxSchedules, valid,
            "at most 64 schedules, timing and ttl 0..8760 h, id 0 or more, text up to 4096 bytes");
    };
    check("en", config.en, defaults.en);
    check("fr", config.fr, defaults.fr);
    check("de", config.de, defaults.de);
    check("sp", config.sp, defaults.sp);
    check("it", config.it, defaults.it);
    check("pt", config.pt, defaults.pt);
}

void to_json(nlohmann::json& json, const LocalNotificationConfig& config) {
    json = nlohmann::json{{"en", config.en}, {"fr", config.fr}, {"de", config.de},
                          {"sp", config.sp}, {"it", config.it}, {"pt", config.pt}};
}

}  // namespace Notifications
