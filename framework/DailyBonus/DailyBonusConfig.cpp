/*
 * One table of fields drives the reading, the range repair and the writing of the record, so a
 * field added there is handled by all three and their names and limits cannot drift apart.
 */
#include "framework/DailyBonus/DailyBonusConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <tuple>

namespace DailyBonus {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

namespace {

// The upper limit of 10080 minutes is one week, 7 times 24 times 60. An amount may be 0, but the
// list needs at least one entry.
const std::tuple Fields{
    RecordJson::RangedField{"timingInMinutes", &DailyBonusConfig::timingInMinutes, 1, 10080},
    RecordJson::ListField{"amounts", &DailyBonusConfig::amounts, 1, 100, 0, 100000,
                          "1 to 100 amounts of 0..100000"},
};

}  // namespace

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              DailyBonusConfig& config) {
    return RecordJson::ReadFields(reader, json, path, config, Fields);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, DailyBonusConfig& config,
                 const DailyBonusConfig& defaults) {
    RecordJson::KeepFieldsInRange(bounds, path, config, defaults, Fields);
}

void to_json(nlohmann::json& json, const DailyBonusConfig& config) {
    RecordJson::WriteFields(json, config, Fields);
}

}  // namespace DailyBonus
