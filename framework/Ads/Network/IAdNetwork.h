#pragma once

#include "framework/Ads/Network/AdEvent.h"
#include "framework/Ads/Network/IAdNetworkNames.h"

#include <string>

namespace Ads::Network {

// The SDK's events. Each may be raised from any thread; the reactive layer moves them to the
// main thread.
struct AdNetworkEvents {
    AdEvent<> bannerLoaded;
    AdEvent<> bannerShown;
    AdEvent<std::string> bannerError;  // the SDK's error code
    AdEvent<> bannerClicked;

    AdEvent<> interstitialCached;
    AdEvent<> interstitialShown;
    AdEvent<std::string> interstitialError;
    AdEvent<> interstitialClicked;
    AdEvent<> interstitialHidden;

    AdEvent<> rewardedCompleted;
    AdEvent<> rewardedFetched;
    AdEvent<std::string> rewardedFetchError;
    AdEvent<> rewardedShown;
    AdEvent<std::string> rewardedError;
    AdEvent<> rewardedClicked;
    AdEvent<> rewardedHidden;
};

// The ad-mediation SDK: the only operations the game calls, always on the main thread. After a
// rewarded show, shown, completed, error and hidden events follow; completed arrives before
// hidden or at most one second after it.
class IAdNetwork : public IAdNetworkNames {
public:
    virtual void SetApplicationKeys(const std::string& androidKey, const std::string& iosKey) = 0;
    // Later requests honour the choice.
    virtual void SetConsent(bool accepted) = 0;

    // Interstitials start loading.
    virtual void InitializeInterstitials() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Called only when ready.
    virtual void ShowInterstitial() = 0;

    // A fetched or fetch-error event follows.
    virtual void FetchRewarded() = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual void ShowRewarded() = 0;

    // Automatic size, at the bottom of the screen. A loaded event follows a load.
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Height of the banner as placed, in screen pixels.
    virtual int BannerHeight() const = 0;

    // A device-log line and a short on-screen message (debug builds).
    virtual void NativeLog(const std::string& message) = 0;
    virtual void NativeToast(const std::string& message) = 0;

    virtual AdNetworkEvents& Events() = 0;
};

}  // namespace Ads::Network
