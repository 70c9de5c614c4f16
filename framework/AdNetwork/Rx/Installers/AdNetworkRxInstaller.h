#pragma once

#include "di/Installer.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"

namespace Ads::Network {

// The ad-event layer: the sixteen event streams, the controllers that carry interstitial and
// rewarded-fetch requests to the SDK and, in debug, the controllers that echo every event.
//
// Needs from its contexts: the IAdNetwork, the IWantToShowInterstitialStream and the
// IWantToFetchRewardedStream. Binds the bool "AdNetworkDebug" to `debug`.
class AdNetworkRxInstaller : public Di::Installer {
public:
    // Debug builds by default; the composition sets it from --debug.
    bool debug = AdNetworkDebugBuild;

    void InstallBindings(Di::Container& container) override;

protected:
    void InstallBannerStreams(Di::Container& container);
    void InstallInterstitialStreams(Di::Container& container);
    void InstallInterstitialControllers(Di::Container& container);
    void InstallRewardedStreams(Di::Container& container);
    void InstallRewardedControllers(Di::Container& container);
    void InstallDebugControllers(Di::Container& container);
};

}  // namespace Ads::Network
