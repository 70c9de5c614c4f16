#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "framework/Ads/IAdParametersConfigStream.h"
#include "framework/Ads/IRewardedEndedStream.h"
#include "framework/Advertising/IRealtimeClock.h"
#include "framework/Advertising/IRewardedReadyStream.h"
#include "framework/Advertising/InterstitialStreams.h"
#include "framework/Advertising/RewardedRequests.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/Settings/IUserHasStopAdsStream.h"
#include "framework/Common/User/IUserProgressStream.h"
#include "rx/Observable.h"

#include <cstdint>
#include <memory>

namespace Ads {

// Turns the game's wishes for an interstitial into ads actually shown: the remotely configured
// pacing (progression, time and number of asks since the last ad seen) decides, a player who
// bought the removal of ads never gets one, and every so many ads a ready rewarded video (that
// grants nothing) replaces the interstitial.
class InterstitialController : public Common::Rx::BaseController {
public:
    // The `source` of a rewarded video shown in place of an interstitial.
    static constexpr const char* FakeInterstitial = "InterstitialReplaced";

    // The pacing state threaded through the asks and the ads seen.
    class Accumulation {
    public:
        Accumulation(float lastAdSeenTime, std::int32_t wantToShowCount, bool doShow)
            : _lastAdSeenTime(lastAdSeenTime), _wantToShowCount(wantToShowCount), _doShow(doShow) {}
        float LastAdSeenTime() const { return _lastAdSeenTime; }  ///< s of the real-time clock
        std::int32_t WantToShowCount() const { return _wantToShowCount; }
        bool DoShow() const { return _doShow; }

    private:
        float _lastAdSeenTime;
        std::int32_t _wantToShowCount;
        bool _doShow;
    };

    // Whether an ask may show an ad: progression reached, then the time and count conditions
    // combined as configured. `delaySinceLastAdSeen` in seconds; `wantToShowCount` includes this ask.
    static bool IsAdShowable(const InterstitialConfig& config, std::int32_t progression,
                             float delaySinceLastAdSeen, std::int32_t wantToShowCount);

    void Initialize() override;
    // True for each ask the pacing lets through.
    ::Rx::Observable<bool> CreateInterstitialDoShowStream();

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IInterstitialWantToShowStream> interstitialWantToShowStream,
              std::shared_ptr<Common::User::IUserProgressStream> userProgressStream,
              std::shared_ptr<IAdParametersConfigStream> adParametersConfigStream,
              std::shared_ptr<IInterstitialShownStream> interstitialShownStream,
              std::shared_ptr<IRewardedReadyStream> rewardedReadyStream,
              std::shared_ptr<IRewardedWantToShowStream> rewardedWantToShowStream,
              std::shared_ptr<IRewardedEndedStream> rewardedEndedStream,
              std::shared_ptr<DoShowInterstitialStream> doShowInterstitialStream,
              std::shared_ptr<Common::User::IUserHasStopAdsStream> userHasStopAdsStream,
              Di::Optional<IRealtimeClock> clock);

    // Interstitials shown and replacement videos ended: the ads the player saw.
    ::Rx::Observable<::Rx::Unit> AdsSeen() const;

    std::shared_ptr<IInterstitialWantToShowStream> _interstitialWantToShowStream;
    std::shared_ptr<Common::User::IUserProgressStream> _userProgressStream;
    std::shared_ptr<IAdParametersConfigStream> _adParametersConfigStream;
    std::shared_ptr<IInterstitialShownStream> _interstitialShownStream;
    std::shared_ptr<IRewardedReadyStream> _rewardedReadyStream;
    std::shared_ptr<IRewardedWantToShowStream> _rewardedWantToShowStream;
    std::shared_ptr<IRewardedEndedStream> _rewardedEndedStream;
    std::shared_ptr<DoShowInterstitialStream> _doShowInterstitialStream;
    std::shared_ptr<Common::User::IUserHasStopAdsStream> _userHasStopAdsStream;
    std::shared_ptr<IRealtimeClock> _clock;
};

}  // namespace Ads
