/*
 * Converts the interstitial pacing record to and from JSON, field by field under matching keys.
 * The operator travels as a number, so the enumerators' values are part of the stored format.
 */
#include "framework/Ads/InterstitialConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Ads {

using Firebase::RemoteConfig::RecordJson::Read;
using Firebase::RemoteConfig::RecordJson::ReadEnum;

void from_json(const nlohmann::json& json, InterstitialConfig& config) {
    Read(json, "minProgression", config.minProgression);
    // The key's spelling is part of the format, so correcting it here alone would stop it matching
    // existing data.
    Read(json, "capingInSeconds", config.capingInSeconds);
    Read(json, "frequency", config.frequency);
    // The list names the enumerators And (0) and Or (1), and has to grow along with the enum.
    ReadEnum(json, "conditionOperator", config.conditionOperator,
             {InterstitialConfig::BooleanOp::And, InterstitialConfig::BooleanOp::Or});
    Read(json, "rewardedFrequency", config.rewardedFrequency);
}

void to_json(nlohmann::json& json, const InterstitialConfig& config) {
    // The cast writes the operator as its integer, so Or is stored as 1.
    json = nlohmann::json{{"minProgression", config.minProgression},
                          {"capingInSeconds", config.capingInSeconds},
                          {"frequency", config.frequency},
                          {"conditionOperator", static_cast<std::int32_t>(config.conditionOperator)},
                          {"rewardedFrequency", config.rewardedFrequency}};
}

}  // namespace Ads
