#include "framework/Ads/AdParametersConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Ads {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              AdParametersConfig& config) {
    return reader.ExpectObject(json, path, {"interstitialConfig", "rewardedConfig"}) &&
           RecordJson::Read(reader, json, path, "interstitialConfig", config.interstitialConfig) &&
           RecordJson::Read(reader, json, path, "rewardedConfig", config.rewardedConfig);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, AdParametersConfig& config,
                 const AdParametersConfig& defaults) {
    KeepInRange(bounds, RecordJson::JoinPath(path, "interstitialConfig"), config.interstitialConfig,
                defaults.interstitialConfig);
    KeepInRange(bounds, RecordJson::JoinPath(path, "rewardedConfig"), config.rewardedConfig,
                defaults.rewardedConfig);
}

void to_json(nlohmann::json& json, const AdParametersConfig& config) {
    json = nlohmann::json{{"interstitialConfig", config.interstitialConfig},
                          {"rewardedConfig", config.rewardedConfig}};
}

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path, RewardedConfig& config) {
    return reader.ExpectObject(json, path, {"coolDownInMinutes", "bonus", "countPerPeriod"}) &&
           RecordJson::Read(reader, json, path, "coolDownInMinutes", config.coolDownInMinutes) &&
           RecordJson::Read(reader, json, path, "bonus", config.bonus) &&
           RecordJson::Read(reader, json, path, "countPerPeriod", config.countPerPeriod);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, RewardedConfig& config,
                 const RewardedConfig& defaults) {
    bounds.Check(RecordJson::JoinPath(path, "coolDownInMinutes"), config.coolDownInMinutes,
                 defaults.coolDownInMinutes, 0, 10080);
    bounds.Check(RecordJson::JoinPath(path, "bonus"), config.bonus, defaults.bonus, 0, 100000);
    bounds.Check(RecordJson::JoinPath(path, "countPerPeriod"), config.countPerPeriod, defaults.countPerPeriod, 0,
                 1000);
}

void to_json(nlohmann::json& json, const RewardedConfig& config) {
    json = nlohmann::json{{"coolDownInMinutes", config.coolDownInMinutes},
                          {"bonus", config.bonus},
                          {"countPerPeriod", config.countPerPeriod}};
}

}  // namespace Ads
