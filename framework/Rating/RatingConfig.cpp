/*
 * Reads, range-checks and writes the rating record through one shared field table, so that the
 * three operations agree on names and members.
 */
#include "framework/Rating/RatingConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <tuple>

namespace Rating {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

namespace {

// Each row gives the JSON name, the member and its lowest and highest value. A rate of 0, the
// struct's own initial value, lies below its range.
const std::tuple Fields{
    RecordJson::RangedField{"minLevelIndex", &RatingConfig::minLevelIndex, 0, 100000},
    RecordJson::RangedField{"rate", &RatingConfig::rate, 1, 10000},
    RecordJson::RangedField{"maxShowing", &RatingConfig::maxShowing, 0, 100},
};

}  // namespace

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              RatingConfig& config) {
    return RecordJson::ReadFields(reader, json, path, config, Fields);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, RatingConfig& config,
                 const RatingConfig& defaults) {
    RecordJson::KeepFieldsInRange(bounds, path, config, defaults, Fields);
}

void to_json(nlohmann::json& json, const RatingConfig& config) {
    RecordJson::WriteFields(json, config, Fields);
}

}  // namespace Rating
