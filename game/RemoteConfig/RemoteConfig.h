#pragma once

#include "engine/core/Result.h"
#include "framework/Ads/AdParametersConfig.h"
#include "framework/Analytics/IRemoteConfig.h"
#include "framework/Common/User/CreditsRewardConfig.h"
#include "framework/DailyBonus/DailyBonusConfig.h"
#include "framework/Notifications/LocalNotificationConfig.h"
#include "framework/Rating/RatingConfig.h"
#include "game/RemoteConfig/Records/GameConfig.h"

#include <string>
#include <string_view>

namespace Firebase::RemoteConfig {
class FirebaseRemoteConfig;
}

// Every tunable value of the game's features, one record per key of the remote configuration
// service. Built from the service's current values, each record falling back on its own to the
// default configuration's when the service's text for its key cannot be read.
class RemoteConfig : public Analytics::IRemoteConfig {
public:
    static constexpr std::string_view AdParametersConfigKey = "adParametersConfig";
    static constexpr std::string_view DailyBonusConfigKey = "dailyBonusConfig";
    static constexpr std::string_view GameConfigKey = "gameConfig";
    static constexpr std::string_view UserExperimentKey = "UserExperiment";
    static constexpr std::string_view CreditsRewardConfigKey = "creditsRewardConfig";
    static constexpr std::string_view LocalNotificationConfigKey = "localNotificationConfig";
    static constexpr std::string_view RatingConfigKey = "ratingConfig";

    Ads::AdParametersConfig adParametersConfig;
    DailyBonus::DailyBonusConfig dailyBonusConfig;
    GameConfig gameConfig;
    Common::User::CreditsRewardConfig creditsRewardConfig;
    Notifications::LocalNotificationConfig localNotificationConfig;
    Rating::RatingConfig ratingConfig;

    RemoteConfig() = default;
    // The service's values (after the caller's ActivateFetched). A key whose text is not the
    // record's JSON is logged as an error and takes the record of `defaultConfig`.
    RemoteConfig(Firebase::RemoteConfig::FirebaseRemoteConfig& config, const RemoteConfig& defaultConfig);

    // The authored default configuration: a JSON object with one member per record key, every one
    // required. The failure names the offending member.
    static Engine::Result<RemoteConfig> FromJson(std::string_view text);
    std::string ToJson() const;

    // Registers this configuration's records as the service's defaults, each as its JSON text.
    // No default is registered for "UserExperiment".
    void SetDefaultValues(Firebase::RemoteConfig::FirebaseRemoteConfig& config) const;

    const std::string& UserExperiment() const override { return _userExperiment; }

    friend bool operator==(const RemoteConfig& a, const RemoteConfig& b);

private:
    void InitCommon(Firebase::RemoteConfig::FirebaseRemoteConfig& config, const RemoteConfig& defaultConfig);

    std::string _userExperiment;
};
