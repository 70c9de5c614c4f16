#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace Common::User {

// The credit reward record of the remote configuration (key "creditsRewardConfig"): the
// reward the credit-reward displays announce. Nothing credits it.
struct CreditsRewardConfig {
    std::int32_t step = 0;    ///< levels of progression in one credit-reward cycle
    std::int32_t amount = 0;  ///< credits announced for a completed cycle

    friend bool operator==(const CreditsRewardConfig&, const CreditsRewardConfig&) = default;
};

void from_json(const nlohmann::json& json, CreditsRewardConfig& config);
void to_json(nlohmann::json& json, const CreditsRewardConfig& config);

}  // namespace Common::User
