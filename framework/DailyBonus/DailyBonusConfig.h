#pragma once

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <cstdint>
#include <vector>

namespace DailyBonus {

// The daily bonus record of the remote configuration (key "dailyBonusConfig").
struct DailyBonusConfig {
    std::int32_t timingInMinutes = 0;   ///< min between two bonuses
    std::vector<std::int32_t> amounts;  ///< credits of each step, in order

    friend bool operator==(const DailyBonusConfig&, const DailyBonusConfig&) = default;
};

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              DailyBonusConfig& config);
// Values outside their documented range take the default's (docs/remote-config.md).
void KeepInRange(Firebase::RemoteConfig::RecordJson::Bounds& bounds, std::string_view path,
                 DailyBonusConfig& config, const DailyBonusConfig& defaults);
void to_json(nlohmann::json& json, const DailyBonusConfig& config);

}  // namespace DailyBonus
