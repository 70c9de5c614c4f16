/*
 * Maps the advertising record and its rewarded part to and from JSON. The functions sit in the
 * namespace of their types so that nlohmann::json finds them by argument-dependent lookup. Reading
 * and writing must use identical keys, or a written record would not read back.
 */
#include "framework/Ads/AdParametersConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Ads {

using Firebase::RemoteConfig::RecordJson::Read;

void from_json(const nlohmann::json& json, AdParametersConfig& config) {
    Read(json, "interstitialConfig", config.interstitialConfig);
    Read(json, "rewardedConfig", config.rewardedConfig);
}

void to_json(nlohmann::json& json, const AdParametersConfig& config) {
    // The nested records are converted by their own to_json overloads, giving an object within an
    // object. Any previous content of `json` is replaced.
    json = nlohmann::json{{"interstitialConfig", config.interstitialConfig},
                          {"rewardedConfig", config.rewardedConfig}};
}

void from_json(const nlohmann::json& json, RewardedConfig& config) {
    // A new field needs a line here and in to_json below.
    Read(json, "coolDownInMinutes", config.coolDownInMinutes);
    Read(json, "bonus", config.bonus);
    Read(json, "countPerPeriod", config.countPerPeriod);
}

void to_json(nlohmann::json& json, const RewardedConfig& config) {
    json = nlohmann::json{{"coolDownInMinutes", config.coolDownInMinutes},
                          {"bonus", config.bonus},
                          {"countPerPeriod", config.countPerPeriod}};
}

}  // namespace Ads
