/*
 * Converts the remote configuration between text and typed records, by two read paths that treat
 * trouble differently. The constructor reads the service key by key and swaps an unreadable record
 * for the default one, so it yields a usable configuration whatever single record is broken.
 * FromJson reads one whole document and gives up at the first missing or malformed member. ToJson
 * and SetDefaultValues go the other way, writing the same six records as one object or as separate
 * texts.
 */
#include "game/RemoteConfig/RemoteConfig.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfig.h"
#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <exception>

namespace {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;
using Firebase::RemoteConfig::FirebaseRemoteConfig;
using Firebase::RemoteConfig::RemoteConfigDefaults;

// A failed parse can arrive as an error result or as an exception, and both end in the same log
// line and a copy of `fallback`. Nothing is thrown on to the constructor for a std::exception, so
// one bad key leaves the other records unaffected.
template <class Record>
Record ReadRecord(FirebaseRemoteConfig& config, std::string_view key, const Record& fallback) {
    std::string problem;
    try {
        auto record = RecordJson::Parse<Record>(config.GetString(key));
        if (record)
            return std::move(record.Value());
        problem = record.Error();
    } catch (const std::exception& e) {
        problem = e.what();
    }
    Engine::Log::ErrorFormat("Remote config {0} is unreadable, its default is kept: {1}", key, problem);
    return fallback;
}

// Unlike ReadRecord this throws when the key is absent, naming it, and FromJson's catch turns that
// into its failure text.
template <class Record>
void ReadRequired(const nlohmann::json& object, std::string_view key, Record& out) {
    const std::string name(key);
    if (!object.contains(name))
        throw Firebase::RemoteConfig::RecordJsonError(name, "missing");
    RecordJson::Read(object, name.c_str(), out);
}

template <class Record>
void AddDefault(RemoteConfigDefaults& defaults, std::string_view key, const Record& record) {
    defaults.emplace_back(std::string(key), RecordJson::ToText(record));
}

}  // namespace

// The experiment text is taken from the service as it comes: it is not parsed as JSON, and
// `defaultConfig` is not consulted for it.
RemoteConfig::RemoteConfig(FirebaseRemoteConfig& config, const RemoteConfig& defaultConfig) {
    InitCommon(config, defaultConfig);
    creditsRewardConfig = ReadRecord(config, CreditsRewardConfigKey, defaultConfig.creditsRewardConfig);
    localNotificationConfig =
        ReadRecord(config, LocalNotificationConfigKey, defaultConfig.localNotificationConfig);
    ratingConfig = ReadRecord(config, RatingConfigKey, defaultConfig.ratingConfig);
    _userExperiment = config.GetString(UserExperimentKey);
}

void RemoteConfig::InitCommon(FirebaseRemoteConfig& config, const RemoteConfig& defaultConfig) {
    adParametersConfig = ReadRecord(config, AdParametersConfigKey, defaultConfig.adParametersConfig);
    gameConfig = ReadRecord(config, GameConfigKey, defaultConfig.gameConfig);
    dailyBonusConfig = ReadRecord(config, DailyBonusConfigKey, defaultConfig.dailyBonusConfig);
}

Engine::Result<RemoteConfig> RemoteConfig::FromJson(std::string_view text) {
    auto json = Engine::ParseJson(text);
    if (!json)
        return Engine::Result<RemoteConfig>::Failure(json.Error());
    // Valid JSON such as `[1, 2]` or `5` gets past the parser but has no members to look up, so it
    // is refused here with a clearer message.
    if (!json.Value().is_object())
        return Engine::Result<RemoteConfig>::Failure("the remote configuration is not a JSON object");
    RemoteConfig config;
    try {
        const nlohmann::json& object = json.Value();
        ReadRequired(object, AdParametersConfigKey, config.adParametersConfig);
        ReadRequired(object, DailyBonusConfigKey, config.dailyBonusConfig);
        ReadRequired(object, GameConfigKey, config.gameConfig);
        ReadRequired(object, CreditsRewardConfigKey, config.creditsRewardConfig);
        ReadRequired(object, LocalNotificationConfigKey, config.localNotificationConfig);
        ReadRequired(object, RatingConfigKey, config.ratingConfig);
    } catch (const std::exception& e) {
        return Engine::Result<RemoteConfig>::Failure(e.what());
    }
    return Engine::Result<RemoteConfig>::Success(std::move(config));
}

// The user experiment is not written, and FromJson does not read it either. A configuration with
// experiment "B" therefore comes back from ToJson and FromJson with an empty one, and compares
// unequal to the original.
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

// The experiment counts too, so two configurations with identical records but different
// experiments are unequal. A new record must be added here by hand or its changes go unnoticed.
bool operator==(const RemoteConfig& a, const RemoteConfig& b) {
    return a.adParametersConfig == b.adParametersConfig && a.dailyBonusConfig == b.dailyBonusConfig &&
           a.gameConfig == b.gameConfig && a._userExperiment == b._userExperiment &&
           a.creditsRewardConfig == b.creditsRewardConfig &&
           a.localNotificationConfig == b.localNotificationConfig && a.ratingConfig == b.ratingConfig;
}
