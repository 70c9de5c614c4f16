#pragma once

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <cstdint>

namespace Ads {

// The pacing of interstitials, from the remote configuration's advertising record.
struct InterstitialConfig {
    // How the time and count conditions of the pacing rule combine.
    enum class BooleanOp : std::int32_t { And = 0, Or = 1 };

    std::int32_t minProgression = 0;               ///< levels of progression before the first interstitial
    std::int32_t capingInSeconds = 0;              ///< s of real time after the last ad seen (or start-up)
    std::int32_t frequency = 0;                    ///< asks since the last ad seen, the current one included
    BooleanOp conditionOperator = BooleanOp::And;  ///< combination of the time and count conditions
    std::int32_t rewardedFrequency = 0;            ///< every n-th ad is a rewarded video; 0 or less: never

    friend bool operator==(const InterstitialConfig&, const InterstitialConfig&) = default;
};

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              InterstitialConfig& config);
// Values outside their documented range take the default's (docs/remote-config.md).
void KeepInRange(Firebase::RemoteConfig::RecordJson::Bounds& bounds, std::string_view path,
                 InterstitialConfig& config, const InterstitialConfig& defaults);
void to_json(nlohmann::json& json, const InterstitialConfig& config);

}  // namespace Ads
