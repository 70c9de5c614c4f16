/*
 * Converts the daily bonus record from and to JSON; both directions must use the same two keys, or
 * a written record would not read back.
 */
#include "framework/DailyBonus/DailyBonusConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace DailyBonus {

using Firebase::RemoteConfig::RecordJson::Read;

void from_json(const nlohmann::json& json, DailyBonusConfig& config) {
    Read(json, "timingInMinutes", config.timingInMinutes);
    Read(json, "amounts", config.amounts);
}

void to_json(nlohmann::json& json, const DailyBonusConfig& config) {
    json = nlohmann::json{{"timingInMinutes", config.timingInMinutes}, {"amounts", config.amounts}};
}

}  // namespace DailyBonus
