#include "framework/Common/User/CreditsRewardConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Common::User {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              CreditsRewardConfig& config) {
    return reader.ExpectObject(json, path, {"step", "amount"}) &&
           RecordJson::Read(reader, json, path, "step", config.step) &&
           RecordJson::Read(reader, json, path, "amount", config.amount);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, CreditsRewardConfig& config,
                 const CreditsRewardConfig& defaults) {
    bounds.Check(RecordJson::JoinPath(path, "step"), config.step, defaults.step, 1, 1000);
    bounds.Check(RecordJson::JoinPath(path, "amount"), config.amount, defaults.amount, 0, 100000);
}

void to_json(nlohmann::json& json, const CreditsRewardConfig& config) {
    json = nlohmann::json{{"step", config.step}, {"amount", config.amount}};
}

}  // namespace Common::User
