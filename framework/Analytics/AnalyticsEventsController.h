#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "framework/Ads/IRewardedEndedStream.h"
#include "framework/Ads/Network/IAdNetworkBannerErrorStream.h"
#include "framework/Ads/Network/IAdNetworkBannerShownStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialErrorStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialShownStream.h"
#include "framework/Ads/Network/IAdNetworkNames.h"
#include "framework/Analytics/IAttributionSdk.h"
#include "framework/Analytics/ICrashReporter.h"
#include "framework/Analytics/IInternetReachability.h"
#include "framework/Analytics/ParameterListPool.h"
#include "framework/Common/LevelDesign/ILevelBeginStream.h"
#include "framework/Common/LevelDesign/ILevelCompleteStream.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/Settings/IUserLanguageSelectedStream.h"
#include "framework/Common/User/CreditMovement.h"
#include "framework/Common/User/IUserProgressStream.h"
#include "framework/Firebase/Analytics/FirebaseEvent.h"
#include "rx/Observable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Analytics {

// Reports play, currency and advertising to analytics: the user properties of language,
// progression and credits, and one event per level start, won level, credit movement and
// advertising outcome. Before each event the advertising identifier is refreshed.
//
// Advertising outcomes may be published from the ad SDK's threads: they are moved to the main
// thread before their events are built. The ad-network streams and the network names are
// optional; without them their events are simply never sent.
class AnalyticsEventsController : public Common::Rx::BaseController {
public:
    // User properties.
    static constexpr const char* StockCoins = "stock_coins";
    static constexpr const char* PuchasedCoins = "puchased_coins";
    static constexpr const char* DifficulyMax = "difficulty_max";
    static constexpr const char* GameLanguage = "game_language";
    // Level events and their parameters.
    static constexpr const char* LevelId = "level_id";
    static constexpr const char* LevelIndex = "level_index";
    static constexpr const char* DifficultyIndex = "difficulty_index";
    static constexpr const char* LatticeType = "lattice_type";
    static constexpr const char* GameStarted = "game_started";
    static constexpr const char* GameEnded = "game_ended";
    static constexpr const char* Score = "score";
    // The currency event and its parameters.
    static constexpr const char* VirtualCurrency = "virtual_currency";
    static constexpr const char* Reason = "reason";
    static constexpr const char* Currency = "currency";
    static constexpr const char* Amount = "amount";
    static constexpr const char* ObjectId = "object_id";
    static constexpr const char* TotalAmount = "total_amount";
    static constexpr const char* Coins = "Coins";
    // Advertising events and their parameters.
    static constexpr const char* AdType = "ad_type";
    static constexpr const char* VideoType = "video_type";
    static constexpr const char* Connexion = "connexion";
    static constexpr const char* PostScreen = "post_screen";
    static constexpr const char* RewardedVideo = "rewardedvideo";
    static constexpr const char* Interstitial = "interstitial";
    static constexpr const char* Banner = "banner";
    static constexpr const char* PostGame = "PostGame";
    static constexpr const char* AdNetwork = "ad_network";
    static constexpr const char* AdvertisementDisplay = "advertisement_display";
    static constexpr const char* AdvertisementDisplayEnded = "advertisement_display_ended";
    static constexpr const char* AdvertisementDisplayFailed = "advertisement_display_failed";
    static constexpr const char* RewardCount = "reward_count";

    void Initialize() override;

    // "3G", "WIFI" or "None".
    static const char* ConnexionName(NetworkReachability reachability);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::User::IUserProgressStream> userProgress,
              std::shared_ptr<Common::User::IUserLanguageSelectedStream> userLanguageSelected,
              std::shared_ptr<Common::LevelDesign::ILevelBeginStream> levelBegin,
              std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelComplete,
              Di::Optional<Ads::IRewardedEndedStream> rewardedEnded,
              Di::Optional<Ads::Network::IAdNetworkBannerShownStream> bannerShown,
              Di::Optional<Ads::Network::IAdNetworkBannerErrorStream> bannerError,
              Di::Optional<Ads::Network::IAdNetworkInterstitialShownStream> interstitialShown,
              Di::Optional<Ads::Network::IAdNetworkInterstitialErrorStream> interstitialError,
              Di::Optional<Ads::Network::IAdNetworkNames> adNetworkNames,
              std::shared_ptr<IAttributionSdk> attribution, std::shared_ptr<ICrashReporter> crashReporter,
              std::shared_ptr<IInternetReachability> reachability);

    using FirebaseEvent = Firebase::Analytics::FirebaseEvent;
    enum class AdSet { Interstitial, Rewarded, Banner };

    static FirebaseEvent GameStartedEvent(const Common::LevelDesign::LevelStartData& data);
    static FirebaseEvent GameEndedEvent(const Common::LevelDesign::LevelStartData& data);
    static FirebaseEvent VirtualCurrencyEvent(const Common::User::CreditMovement& movement);
    static void SetCreditProperties(const Common::User::CreditMovement& movement);
    // One advertising event of the set; `videoType` only for rewarded sets, `rewardCount` last.
    FirebaseEvent AdvertisingEvent(const char* name, AdSet set, const std::string& network,
                                   const std::string& videoType = {},
                                   std::optional<std::int64_t> rewardCount = std::nullopt);
    // The rewarded set, with the reward count last when asked.
    FirebaseEvent RewardedEvent(const char* name, const Ads::AdRewardData& end, bool withRewardCount);
    std::string NetworkName(std::string (Ads::Network::IAdNetworkNames::*name)() const) const;
    void Send(const FirebaseEvent& event);

    ::Rx::Observable<std::int32_t> _userProgress;
    ::Rx::Observable<std::string> _userLanguageSelected;
    ::Rx::Observable<FirebaseEvent> _events;
    std::shared_ptr<Ads::Network::IAdNetworkNames> _adNetworkNames;
    std::shared_ptr<IAttributionSdk> _attribution;
    std::shared_ptr<ICrashReporter> _crashReporter;
    std::shared_ptr<IInternetReachability> _reachability;
    ParameterListPool _parameterLists;
};

}  // namespace Analytics
