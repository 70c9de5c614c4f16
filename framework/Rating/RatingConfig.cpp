#include "framework/Rating/RatingConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Rating {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path, RatingConfig& config) {
    return reader.ExpectObject(json, path, {"minLevelIndex", "rate", "maxShowing"}) &&
           RecordJson::Read(reader, json, path, "minLevelIndex", config.minLevelIndex) &&
           RecordJson::Read(reader, json, path, "rate", config.rate) &&
           RecordJson::Read(reader, json, path, "maxShowing", config.maxShowing);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, RatingConfig& config,
                 const RatingConfig& defaults) {
    bounds.Check(RecordJson::JoinPath(path, "minLevelIndex"), config.minLevelIndex, defaults.minLevelIndex, 0,
                 100000);
    bounds.Check(RecordJson::JoinPath(path, "rate"), config.rate, defaults.rate, 1, 10000);
    bounds.Check(RecordJson::JoinPath(path, "maxShowing"), config.maxShowing, defaults.maxShowing, 0, 100);
}

void to_json(nlohmann::json& json, const RatingConfig& config) {
    json = nlohmann::json{
        {"minLevelIndex", config.minLevelIndex}, {"rate", config.rate}, {"maxShowing", config.maxShowing}};
}

}  // namespace Rating
