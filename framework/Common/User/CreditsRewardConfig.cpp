/*
 * Reads, bounds and writes the credit reward record by passing one table of fields to the shared
 * record helpers, so that all three operations agree on the keys and members.
 */
#include "framework/Common/User/CreditsRewardConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <tuple>

namespace Common::User {

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

namespace {

// Each entry pairs a JSON key with its member and inclusive-looking limits are kept here alone: a
// step of 0 lies outside them, an amount of 0 does not.
const std::tuple Fields{
    RecordJson::RangedField{"step", &CreditsRewardConfig::step, 1, 1000},
    RecordJson::RangedField{"amount", &CreditsRewardConfig::amount, 0, 100000},
};

}  // namespace

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              CreditsRewardConfig& config) {
    return RecordJson::ReadFields(reader, json, path, config, Fields);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, CreditsRewardConfig& config,
                 const CreditsRewardConfig& defaults) {
    RecordJson::KeepFieldsInRange(bounds, path, config, defaults, Fields);
}

void to_json(nlohmann::json& json, const CreditsRewardConfig& config) {
    RecordJson::WriteFields(json, config, Fields);
}

}  // namespace Common::User
