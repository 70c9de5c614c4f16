/*
 * Converts the interstitial pacing record to and from JSON and limits its numbers, field by field
 * instead of through a table. The keys are therefore repeated in the reader, the range check and
 * the writer, and a new field must be added to each by hand.
 */
#include "framework/Ads/InterstitialConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Ads {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              InterstitialConfig& config) {
    using Op = InterstitialConfig::BooleanOp;
    // The && chain stops at the first failure, so later fields keep the values they had on entry;
    // after false, config may be only partly read.
    return reader.ExpectObject(json, path,
                               {"minProgression", "capingInSeconds", "frequency", "conditionOperator",
                                "rewardedFrequency"}) &&
           RecordJson::Read(reader, json, path, "minProgression", config.minProgression) &&
           RecordJson::Read(reader, json, path, "capingInSeconds", config.capingInSeconds) &&
           RecordJson::Read(reader, json, path, "frequency", config.frequency) &&
           RecordJson::ReadEnum(reader, json, path, "conditionOperator", config.conditionOperator,
                                {Op::And, Op::Or}) &&
           RecordJson::Read(reader, json, path, "rewardedFrequency", config.rewardedFrequency);
}

// conditionOperator has no check here because ReadJson passes its two accepted values to ReadEnum.
void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, InterstitialConfig& config,
                 const InterstitialConfig& defaults) {
    bounds.Check(RecordJson::JoinPath(path, "minProgression"), config.minProgression, defaults.minProgression,
                 0, 100000);
    bounds.Check(RecordJson::JoinPath(path, "capingInSeconds"), config.capingInSeconds,
                 defaults.capingInSeconds, 0, 86400);
    bounds.Check(RecordJson::JoinPath(path, "frequency"), config.frequency, defaults.frequency, 0, 1000);
    // The minimum is -1, not 0, since zero or less means never: -1 stays, while -5 gives way to
    // the default.
    bounds.Check(RecordJson::JoinPath(path, "rewardedFrequency"), config.rewardedFrequency,
                 defaults.rewardedFrequency, -1, 1000);
}

void to_json(nlohmann::json& json, const InterstitialConfig& config) {
    // The enum is written as its number, so Or becomes 1.
    json = nlohmann::json{{"minProgression", config.minProgression},
                          {"capingInSeconds", config.capingInSeconds},
                          {"frequency", config.frequency},
                          {"conditionOperator", static_cast<std::int32_t>(config.conditionOperator)},
                          {"rewardedFrequency", config.rewardedFrequency}};
}

}  // namespace Ads
