/*
 * Maps the limits of the rating prompt to and from JSON.
 */
#include "framework/Rating/RatingConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Rating {

using Firebase::RemoteConfig::RecordJson::Read;

// The names must match those in to_json, so that a written record reads back as the same values;
// no range is checked here.
void from_json(const nlohmann::json& json, RatingConfig& config) {
    Read(json, "minLevelIndex", config.minLevelIndex);
    Read(json, "rate", config.rate);
    Read(json, "maxShowing", config.maxShowing);
}

void to_json(nlohmann::json& json, const RatingConfig& config) {
    json = nlohmann::json{
        {"minLevelIndex", config.minLevelIndex}, {"rate", config.rate}, {"maxShowing", config.maxShowing}};
}

}  // namespace Rating
