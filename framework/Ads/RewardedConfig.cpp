#include "framework/Ads/RewardedConfig.h"

#include <string>

namespace Ads {

void RewardedConfig::AddCooldownSeen(Engine::IPreferencesStore& preferences,
                                     const Engine::IWallClock& clock) {
    if (preferences.HasKey(CoolDownStartKey)) {
        preferences.SetInt(CoolDownViewsKey, preferences.GetInt(CoolDownViewsKey, 0) + 1);
    } else {
        // Integers format without a locale: the same digits as the stored numbers elsewhere.
        preferences.SetString(CoolDownStartKey, std::to_string(clock.UtcNow().Ticks()));
        preferences.SetInt(CoolDownViewsKey, 1);
    }
    preferences.Flush();
}

}  // namespace Ads
