/*
 * Counts credited videos in the preferences: the presence of the start key alone decides whether a
 * video joins the stored period or opens a new one.
 */
#include "framework/Ads/RewardedConfig.h"

#include "framework/Common/Persistence/InvariantNumber.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"

namespace Ads {

void RewardedConfig::AddCooldownSeen(const Engine::IWallClock& clock) {
    Engine::IPreferencesStore& preferences = Common::PlayerPrefsStream::GetInstance().Preferences();
    if (preferences.HasKey(CoolDownStartKey)) {
        // The stored start is left as it is, so later videos do not prolong the period.
        preferences.SetInt(CoolDownViewsKey, preferences.GetInt(CoolDownViewsKey, 0) + 1);
    } else {
        preferences.SetString(CoolDownStartKey, Common::InvariantNumber::FormatLong(clock.UtcNow().Ticks()));
        preferences.SetInt(CoolDownViewsKey, 1);
    }
    preferences.Flush();
}

}  // namespace Ads
