/*
 * Converts the reward record to and from JSON; both directions must keep the same keys for a
 * written record to read back.
 */
#include "framework/Common/User/CreditsRewardConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace Common::User {

using Firebase::RemoteConfig::RecordJson::Read;

void from_json(const nlohmann::json& json, CreditsRewardConfig& config) {
    Read(json, "step", config.step);
    Read(json, "amount", config.amount);
}

void to_json(nlohmann::json& json, const CreditsRewardConfig& config) {
    json = nlohmann::json{{"step", config.step}, {"amount", config.amount}};
}

}  // namespace Common::User
