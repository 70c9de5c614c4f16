/*
 * Converts the advertising record and its rewarded part to and from JSON and limits their values,
 * driven by two field tables. Each table pairs a JSON key with a member pointer, and the same
 * table is handed to the reading, range and writing helpers, so the three cannot disagree on a
 * key. A new member needs an entry here to take part in them.
 */
#include "framework/Ads/AdParametersConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <tuple>

namespace Ads {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

namespace {

// No limits here: both members are records, with KeepInRange overloads of their own.
const std::tuple AdParametersFields{
    RecordJson::Field{"interstitialConfig", &AdParametersConfig::interstitialConfig},
    RecordJson::Field{"rewardedConfig", &AdParametersConfig::rewardedConfig},
};

// The numbers are each field's lowest and highest value; 10080 minutes is 7 * 24 * 60, one week.
const std::tuple RewardedFields{
    RecordJson::RangedField{"coolDownInMinutes", &RewardedConfig::coolDownInMinutes, 0, 10080},
    RecordJson::RangedField{"bonus", &RewardedConfig::bonus, 0, 100000},
    RecordJson::RangedField{"countPerPeriod", &RewardedConfig::countPerPeriod, 0, 1000},
};

}  // namespace

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              AdParametersConfig& config) {
    return RecordJson::ReadFields(reader, json, path, config, AdParametersFields);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, AdParametersConfig& config,
                 const AdParametersConfig& defaults) {
    RecordJson::KeepFieldsInRange(bounds, path, config, defaults, AdParametersFields);
}

void to_json(nlohmann::json& json, const AdParametersConfig& config) {
    RecordJson::WriteFields(json, config, AdParametersFields);
}

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              RewardedConfig& config) {
    return RecordJson::ReadFields(reader, json, path, config, RewardedFields);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, RewardedConfig& config,
                 const RewardedConfig& defaults) {
    RecordJson::KeepFieldsInRange(bounds, path, config, defaults, RewardedFields);
}

void to_json(nlohmann::json& json, const RewardedConfig& config) {
    RecordJson::WriteFields(json, config, RewardedFields);
}

}  // namespace Ads
