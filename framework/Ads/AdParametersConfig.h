#pragma once

#include "framework/Ads/InterstitialConfig.h"
#include "framework/Ads/RewardedConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Ads {

// The advertising record of the remote configuration (key "adParametersConfig").
struct AdParametersConfig {
    InterstitialConfig interstitialConfig;
    RewardedConfig rewardedConfig;

    friend bool operator==(const AdParametersConfig&, const AdParametersConfig&) = default;
};

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              AdParametersConfig& config);
// Values outside their documented range take the default's (docs/remote-config.md).
void KeepInRange(Firebase::RemoteConfig::RecordJson::Bounds& bounds, std::string_view path,
                 AdParametersConfig& config, const AdParametersConfig& defaults);
void to_json(nlohmann::json& json, const AdParametersConfig& config);

// The rewarded record's JSON form, { coolDownInMinutes, bonus, countPerPeriod }, lives with the
// record that carries it.
bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              RewardedConfig& config);
void KeepInRange(Firebase::RemoteConfig::RecordJson::Bounds& bounds, std::string_view path,
                 RewardedConfig& config, const RewardedConfig& defaults);
void to_json(nlohmann::json& json, const RewardedConfig& config);

}  // namespace Ads
