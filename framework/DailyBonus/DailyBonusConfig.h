#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

namespace DailyBonus {

// The daily bonus record of the remote configuration (key "dailyBonusConfig").
struct DailyBonusConfig {
    std::int32_t timingInMinutes = 0;   ///< min between two bonuses
    std::vector<std::int32_t> amounts;  ///< credits of each step, in order

    friend bool operator==(const DailyBonusConfig&, const DailyBonusConfig&) = default;
};

void from_json(const nlohmann::json& json, DailyBonusConfig& config);
void to_json(nlohmann::json& json, const DailyBonusConfig& config);

}  // namespace DailyBonus
