#include "framework/DailyBonus/DailyBonusConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace DailyBonus {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              DailyBonusConfig& config) {
    return reader.ExpectObject(json, path, {"timingInMinutes", "amounts"}) &&
           RecordJson::Read(reader, json, path, "timingInMinutes", config.timingInMinutes) &&
           RecordJson::Read(reader, json, path, "amounts", config.amounts);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, DailyBonusConfig& config,
                 const DailyBonusConfig& defaults) {
    bounds.Check(RecordJson::JoinPath(path, "timingInMinutes"), config.timingInMinutes, defaults.timingInMinutes,
                 1, 10080);
    bounds.CheckList(
        RecordJson::JoinPath(path, "amounts"), config.amounts, defaults.amounts, 1, 100,
        [](std::int32_t amount) { return amount >= 0 && amount <= 100000; }, "1 to 100 amounts of 0..100000");
}

void to_json(nlohmann::json& json, const DailyBonusConfig& config) {
    json = nlohmann::json{{"timingInMinutes", config.timingInMinutes}, {"amounts", config.amounts}};
}

}  // namespace DailyBonus
