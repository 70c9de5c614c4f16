#pragma once

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <cstdint>

namespace Common::User {

// The credit reward record of the remote configuration (key "creditsRewardConfig"): the
// reward the credit-reward displays announce. Nothing credits it.
struct CreditsRewardConfig {
    std::int32_t step = 0;    ///< levels of progression in one credit-reward cycle
    std::int32_t amount = 0;  ///< credits announced for a completed cycle

    friend bool operator==(const CreditsRewardConfig&, const CreditsRewardConfig&) = default;
};

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              CreditsRewardConfig& config);
// Values outside their documented range take the default's (docs/remote-config.md).
void KeepInRange(Firebase::RemoteConfig::RecordJson::Bounds& bounds, std::string_view path,
                 CreditsRewardConfig& config, const CreditsRewardConfig& defaults);
void to_json(nlohmann::json& json, const CreditsRewardConfig& config);

}  // namespace Common::User
