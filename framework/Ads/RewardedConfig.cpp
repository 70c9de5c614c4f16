/*
 * Paces credited rewarded videos with two preference entries, a period start and a view count.
 * AddCooldownSeen writes both, and CoolDownAllowsShow reads them to decide. A period ends only
 * when CoolDownAllowsShow finds it over and deletes the start key; the next counted video then
 * opens a new one.
 */
#include "framework/Ads/RewardedConfig.h"

#include <charconv>
#include <string>

namespace Ads {

void RewardedConfig::AddCooldownSeen(Engine::IPreferencesStore& preferences,
                                     const Engine::IWallClock& clock) {
    if (preferences.HasKey(CoolDownStartKey)) {
        preferences.SetInt(CoolDownViewsKey, preferences.GetInt(CoolDownViewsKey, 0) + 1);
    } else {
        // Integers format without a locale: the same digits as the stored numbers elsewhere.
        preferences.SetString(CoolDownStartKey, std::to_string(clock.UtcNow().Ticks()));
        // Set to 1 rather than added to, because CoolDownAllowsShow deletes only the start key and
        // the finished period's count is still stored.
        preferences.SetInt(CoolDownViewsKey, 1);
    }
    preferences.Flush();
}

bool RewardedConfig::CoolDownAllowsShow(Engine::IPreferencesStore& preferences,
                                        const Engine::IWallClock& clock) const {
    if (!preferences.HasKey(CoolDownStartKey) || !preferences.HasKey(CoolDownViewsKey))
        return true;
    const std::string text = preferences.GetString(CoolDownStartKey);
    std::int64_t startTicks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), startTicks);
    if (error != std::errc() || end != text.data() + text.size()) {
        preferences.DeleteKey(CoolDownStartKey);
        return true;
    }
    const double elapsedMinutes = static_cast<double>(clock.UtcNow().Ticks() - startTicks) /
                                  static_cast<double>(Engine::TimeSpan::TicksPerMinute);
    // With coolDownInMinutes 30, a start 10 minutes ago goes on to the count check, while exactly
    // 30 minutes ends the period.
    if (elapsedMinutes < 0.0 || elapsedMinutes >= static_cast<double>(coolDownInMinutes)) {
        preferences.DeleteKey(CoolDownStartKey);
        return true;
    }
    return preferences.GetInt(CoolDownViewsKey, 0) < countPerPeriod;
}

}  // namespace Ads
