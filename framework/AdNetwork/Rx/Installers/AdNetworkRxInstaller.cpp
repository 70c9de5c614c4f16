/*
 * Fills the container with both directions of ad traffic: streams that republish the network's
 * events to the game, and controllers that turn the game's requests into network calls.
 * InstallBindings is the entry point and goes through the formats in turn, calling one helper for
 * each group. The public debug member steers the result twice, as a bound value that other classes
 * can ask for and as the switch for the debug controllers. It therefore has to be set before
 * InstallBindings runs.
 */
#include "framework/AdNetwork/Rx/Installers/AdNetworkRxInstaller.h"

#include "di/Container.h"
#include "framework/AdNetwork/Rx/Controllers/AdNetworkDebugControllers.h"
#include "framework/AdNetwork/Rx/Controllers/AdNetworkInterstitialController.h"
#include "framework/AdNetwork/Rx/Controllers/AdNetworkRewardedController.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkBannerClickedStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkBannerErrorStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkBannerLoadedStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkBannerShownStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkInterstitialCachedStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkInterstitialClickedStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkInterstitialErrorStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkInterstitialHiddenStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkInterstitialShownStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkRewardedClickedStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkRewardedCompletedStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkRewardedErrorStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkRewardedFetchErrorStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkRewardedFetchedStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkRewardedHiddenStream.h"
#include "framework/AdNetwork/Rx/Streams/AdNetworkRewardedShownStream.h"

namespace Ads::Network {

void AdNetworkRxInstaller::InstallBindings(Di::Container& container) {
    // The id keeps this flag apart from any other bool in the container, since the type alone
    // would say nothing about its meaning. It is bound in release too, with the value false,
    // because the interstitial controller and several rewarded streams take the flag in both
    // modes.
    container.Bind<bool>().WithId(AdNetworkDebugId).FromInstance(debug);
    InstallBannerStreams(container);
    InstallInterstitialStreams(container);
    InstallInterstitialControllers(container);
    InstallRewardedStreams(container);
    InstallRewardedControllers(container);
    // Without debug these controllers are not bound at all, so they cost no subscriptions.
    if (debug)
        InstallDebugControllers(container);
}

// Consumers ask for the interface, such as IAdNetworkBannerLoadedStream, and stay independent of
// the concrete stream. A new banner event needs its own line here.
void AdNetworkRxInstaller::InstallBannerStreams(Di::Container& container) {
    container.BindInterfacesTo<AdNetworkBannerClickedStream, IAdNetworkBannerClickedStream>().AsSingle();
    container.BindInterfacesTo<AdNetworkBannerErrorStream, IAdNetworkBannerErrorStream>().AsSingle();
    container.BindInterfacesTo<AdNetworkBannerLoadedStream, IAdNetworkBannerLoadedStream>().AsSingle();
    container.BindInterfacesTo<AdNetworkBannerShownStream, IAdNetworkBannerShownStream>().AsSingle();
}

void AdNetworkRxInstaller::InstallInterstitialStreams(Di::Container& container) {
    container.BindInterfacesTo<AdNetworkInterstitialCachedStream, IAdNetworkInterstitialCachedStream>()
        .AsSingle();
    container.BindInterfacesTo<AdNetworkInterstitialClickedStream, IAdNetworkInterstitialClickedStream>()
        .AsSingle();
    container.BindInterfacesTo<AdNetworkInterstitialErrorStream, IAdNetworkInterstitialErrorStream>()
        .AsSingle();
    container.BindInterfacesTo<AdNetworkInterstitialHiddenStream, IAdNetworkInterstitialHiddenStream>()
        .AsSingle();
    container.BindInterfacesTo<AdNetworkInterstitialShownStream, IAdNetworkInterstitialShownStream>()
        .AsSingle();
}

void AdNetworkRxInstaller::InstallInterstitialControllers(Di::Container& container) {
    // NonLazy, because the controller does its work through its own subscription: if it waited for
    // someone to ask for it, show requests could go unheard.
    container.BindInterfacesAndSelfTo<AdNetworkInterstitialController>().AsSingle().NonLazy();
}

// The error, fetched and hidden streams take the debug flag in their Init, and with it set they
// merge in the E, F and H keys. They depend on the bool bound in InstallBindings.
void AdNetworkRxInstaller::InstallRewardedStreams(Di::Container& container) {
    container.BindInterfacesTo<AdNetworkRewardedClickedStream, IAdNetworkRewardedClickedStream>().AsSingle();
    container.BindInterfacesTo<AdNetworkRewardedCompletedStream, IAdNetworkRewardedCompletedStream>()
        .AsSingle();
    container.BindInterfacesTo<AdNetworkRewardedErrorStream, IAdNetworkRewardedErrorStream>().AsSingle();
    container.BindInterfacesTo<AdNetworkRewardedFetchedStream, IAdNetworkRewardedFetchedStream>().AsSingle();
    container.BindInterfacesTo<AdNetworkRewardedFetchErrorStream, IAdNetworkRewardedFetchErrorStream>()
        .AsSingle();
    container.BindInterfacesTo<AdNetworkRewardedHiddenStream, IAdNetworkRewardedHiddenStream>().AsSingle();
    container.BindInterfacesTo<AdNetworkRewardedShownStream, IAdNetworkRewardedShownStream>().AsSingle();
}

void AdNetworkRxInstaller::InstallRewardedControllers(Di::Container& container) {
    // Needs the IWantToFetchRewardedStream and the IAdNetwork to be bound elsewhere, as this
    // installer binds neither.
    container.BindInterfacesAndSelfTo<AdNetworkRewardedController>().AsSingle().NonLazy();
}

void AdNetworkRxInstaller::InstallDebugControllers(Di::Container& container) {
    container.BindInterfacesAndSelfTo<BannerDebugController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<InterstitialDebugController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<RewardedDebugController>().AsSingle().NonLazy();
}

}  // namespace Ads::Network
