#pragma once

#include "framework/Ads/InterstitialConfig.h"
#include "framework/Ads/RewardedConfig.h"

#include <nlohmann/json_fwd.hpp>

namespace Ads {

// The advertising record of the remote configuration (key "adParametersConfig").
struct AdParametersConfig {
    InterstitialConfig interstitialConfig;
    RewardedConfig rewardedConfig;

    friend bool operator==(const AdParametersConfig&, const AdParametersConfig&) = default;
};

void from_json(const nlohmann::json& json, AdParametersConfig& config);
void to_json(nlohmann::json& json, const AdParametersConfig& config);

// The rewarded record's JSON form, { coolDownInMinutes, bonus, countPerPeriod }, lives with the
// record that carries it.
void from_json(const nlohmann::json& json, RewardedConfig& config);
void to_json(nlohmann::json& json, const RewardedConfig& config);

}  // namespace Ads
