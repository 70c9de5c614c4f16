#pragma once

#include "engine/core/WallClock.h"
#include "engine/platform/IPreferencesStore.h"

#include <cstdint>

namespace Ads {

// The cool-down of credited rewarded videos, kept in the engine's preferences.
class RewardedConfig {
public:
    // When the current cool-down period started (UTC ticks, as invariant text).
    static constexpr const char* CoolDownStartKey = "ar_cdsk";
    // Credited videos seen in the current period.
    static constexpr const char* CoolDownViewsKey = "ar_cdvk";

    // Counts one credited video in `preferences`: the first of a period also starts the period now.
    static void AddCooldownSeen(Engine::IPreferencesStore& preferences, const Engine::IWallClock& clock);
    // Whether the cool-down lets another credited video be offered: no period running, a period
    // that ended (or starts after now: a clock set back), or fewer credited videos in it than
    // countPerPeriod. An ended or unreadable period start is deleted.
    bool CoolDownAllowsShow(Engine::IPreferencesStore& preferences, const Engine::IWallClock& clock) const;

    // The rewarded-video part of the remote configuration's advertising record.
    std::int32_t coolDownInMinutes = 0;  ///< min, length of a cool-down period
    std::int32_t bonus = 0;              ///< credits of a request that does not name its amount
    std::int32_t countPerPeriod = 0;     ///< credited videos allowed in one period

    friend bool operator==(const RewardedConfig&, const RewardedConfig&) = default;
};

}  // namespace Ads
