/*
 * Turns one JSON text per key into a configuration value and back. The authored defaults enter
 * through FromJson, which rejects the whole document on one bad record; SetDefaultValues hands
 * such a configuration to the service as texts, and the constructor reads the service's texts,
 * falling back to the given defaults. Both ways in use the same KeepInRange functions, which
 * report through a callback: a warning for service values, a failure for authored ones. The user
 * experiment stays outside this round trip, since just the constructor fills it.
 */
#include "game/RemoteConfig/RemoteConfig.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfig.h"
#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;
using Firebase::RemoteConfig::FirebaseRemoteConfig;
using Firebase::RemoteConfig::RemoteConfigDefaults;

constexpr std::string_view DefaultSource = "the default remote configuration";

// The service's record for `key`; unreadable, it is the default record. A value outside its valid
// range is named in a warning and takes the default's value.
template <class Record>
Record ReadRecord(FirebaseRemoteConfig& config, std::string_view key, const Record& fallback) {
    // Parsing is all or nothing for a key: one unreadable member gives up the whole record for
    // fallback, while the other keys are still read.
    auto record = RecordJson::Parse<Record>(config.GetString(key), key);
    if (!record) {
        Engine::Log::ErrorFormat("Remote config {0} is unreadable, its default is kept: {1}", key,
                                 record.Error());
        return fallback;
    }
    RecordJson::Bounds bounds([key](const std::string& path, const std::string& value,
                                    const std::string& range, const std::string& defaultValue) {
        Engine::Log::WarningFormat("Remote config {0}.{1} = {2} is outside {3}; the default {4} is used", key,
                                   path, value, range, defaultValue);
    });
    // The path starts empty because the warning's format already puts the key in front. For
    // gameConfig with 50 levels and 10 balls, and a default of 5 levels, 50 is outside 1 to 20, so
    // the result is 5 levels and 10 balls.
    KeepInRange(bounds, "", record.Value(), fallback);
    return std::move(record).Value();
}

// The authored default of `key`: required, readable, and every value within its range (there is
// no further default to fall back on).
template <class Record>
bool ReadDefault(Engine::JsonReader& reader, const nlohmann::json& object, std::string_view key,
                 Record& out) {
    const nlohmann::json* member = Engine::JsonReader::Find(object, key);
    if (member == nullptr)
        return reader.Fail(key, "missing");
    if (!RecordJson::ReadValue(reader, *member, key, out))
        return false;
    std::string problem;
    std::string where;
    RecordJson::Bounds bounds(
        [&](const std::string& path, const std::string& value, const std::string& range, const std::string&) {
            // Only the first value out of range is kept, so the failure names one member and later
            // ones don't overwrite it.
            if (problem.empty()) {
                where = path;
                problem = value + " is outside " + range;
            }
        });
    // KeepInRange needs a record to fall back on, so it gets a copy of this one. The callback is
    // then what reveals a bad value. The path starts with the key here, as the failure message has
    // no other mention of it.
    const Record unchanged = out;
    KeepInRange(bounds, key, out, unchanged);
    return problem.empty() || reader.Fail(where, problem);
}

// The default is stored as JSON text, the form ReadRecord parses when it gets the key's string
// back.
template <class Record>
void AddDefault(RemoteConfigDefaults& defaults, std::string_view key, const Record& record) {
    defaults.emplace_back(std::string(key), RecordJson::ToText(record));
}

}  // namespace

// A new record must be read here or in InitCommon, and also be added to FromJson, ToJson,
// SetDefaultValues and operator==; left out of one of them, it would keep its initial value, go
// unwritten or be ignored in comparisons.
RemoteConfig::RemoteConfig(FirebaseRemoteConfig& config, const RemoteConfig& defaultConfig) {
    InitCommon(config, defaultConfig);
    creditsRewardConfig = ReadRecord(config, CreditsRewardConfigKey, defaultConfig.creditsRewardConfig);
    localNotificationConfig =
        ReadRecord(config, LocalNotificationConfigKey, defaultConfig.localNotificationConfig);
    ratingConfig = ReadRecord(config, RatingConfigKey, defaultConfig.ratingConfig);
    // Taken as plain text: no parsing, no range check and no fallback to defaultConfig.
    _userExperiment = config.GetString(UserExperimentKey);
}

void RemoteConfig::InitCommon(FirebaseRemoteConfig& config, const RemoteConfig& defaultConfig) {
    adParametersConfig = ReadRecord(config, AdParametersConfigKey, defaultConfig.adParametersConfig);
    gameConfig = ReadRecord(config, GameConfigKey, defaultConfig.gameConfig);
    dailyBonusConfig = ReadRecord(config, DailyBonusConfigKey, defaultConfig.dailyBonusConfig);
}

Engine::Result<RemoteConfig> RemoteConfig::FromJson(std::string_view text) {
    auto json = Engine::ParseJsonDocument(text, DefaultSource);
    if (!json)
        return Engine::Result<RemoteConfig>::Failure(json.Error());
    // Valid JSON can still be an array or a number, and the member lookups below need an object.
    if (!json.Value().is_object())
        return Engine::Result<RemoteConfig>::Failure("the remote configuration is not a JSON object");
    const nlohmann::json& object = json.Value();
    RemoteConfig config;
    Engine::JsonReader reader{std::string(DefaultSource)};
    // Reading stops at the first failure, so the reader's error describes that one. The partly
    // filled config is local and is dropped with it.
    const bool read =
        reader.ExpectObject(object, "",
                            {AdParametersConfigKey, DailyBonusConfigKey, GameConfigKey,
                             CreditsRewardConfigKey, LocalNotificationConfigKey, RatingConfigKey}) &&
        ReadDefault(reader, object, AdParametersConfigKey, config.adParametersConfig) &&
        ReadDefault(reader, object, DailyBonusConfigKey, config.dailyBonusConfig) &&
        ReadDefault(reader, object, GameConfigKey, config.gameConfig) &&
        ReadDefault(reader, object, CreditsRewardConfigKey, config.creditsRewardConfig) &&
        ReadDefault(reader, object, LocalNotificationConfigKey, config.localNotificationConfig) &&
        ReadDefault(reader, object, RatingConfigKey, config.ratingConfig);
    if (!read)
        return Engine::Result<RemoteConfig>::Failure(reader.Error());
    return Engine::Result<RemoteConfig>::Success(std::move(config));
}

// The user experiment is not written, so two configurations that differ only in it compare unequal
// yet give the same text.
std::string RemoteConfig::ToJson() const {
    nlohmann::json json = {{std::string(AdParametersConfigKey), adParametersConfig},
                           {std::string(DailyBonusConfigKey), dailyBonusConfig},
                           {std::string(GameConfigKey), gameConfig},
                           {std::string(CreditsRewardConfigKey), creditsRewardConfig},
                           {std::string(LocalNotificationConfigKey), localNotificationConfig},
                           {std::string(RatingConfigKey), ratingConfig}};
    return json.dump();
}

void RemoteConfig::SetDefaultValues(FirebaseRemoteConfig& config) const {
    RemoteConfigDefaults defaults;
    AddDefault(defaults, CreditsRewardConfigKey, creditsRewardConfig);
    AddDefault(defaults, LocalNotificationConfigKey, localNotificationConfig);
    AddDefault(defaults, RatingConfigKey, ratingConfig);
    // The records every game shares come last.
    AddDefault(defaults, AdParametersConfigKey, adParametersConfig);
    AddDefault(defaults, DailyBonusConfigKey, dailyBonusConfig);
    AddDefault(defaults, GameConfigKey, gameConfig);
    config.SetDefaults(std::move(defaults));
}

bool operator==(const RemoteConfig& a, const RemoteConfig& b) {
    return a.adParametersConfig == b.adParametersConfig && a.dailyBonusConfig == b.dailyBonusConfig &&
           a.gameConfig == b.gameConfig && a._userExperiment == b._userExperiment &&
           a.creditsRewardConfig == b.creditsRewardConfig &&
           a.localNotificationConfig == b.localNotificationConfig && a.ratingConfig == b.ratingConfig;
}
