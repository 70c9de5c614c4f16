/*
 * Prepares the ad network, then registers the advertising components in the container.
 * InstallBindings passes the keys first, then the consent, then starts interstitials, and only
 * after that installs the reactive layer and the bindings that consume its streams. The settings
 * switch optional parts on or off, and BindRewardedViewFlow adds the pieces of the rewarded view
 * under shared ids. Init must have supplied the configuration and the network before
 * InstallBindings runs, since both are dereferenced without a check.
 */
#include "framework/Advertising/AdsInstaller.h"

#include "di/Container.h"
#include "engine/core/Log.h"
#include "framework/Advertising/BannerController.h"
#include "framework/Advertising/BannerStreams.h"
#include "framework/Advertising/GDPR.h"
#include "framework/Advertising/GDPRToggleController.h"
#include "framework/Advertising/InterstitialController.h"
#include "framework/Advertising/InterstitialSeenCounter.h"
#include "framework/Advertising/InterstitialStreams.h"
#include "framework/Advertising/RewardedController.h"
#include "framework/Advertising/RewardedEndedStream.h"
#include "framework/Advertising/RewardedReadyStream.h"
#include "framework/Advertising/RewardedStreams.h"
#include "framework/Advertising/RewardedViewController.h"
#include "framework/Advertising/RewardedWantToFetchStream.h"
#include "framework/Advertising/RewardedWantToShowStream.h"
#include "framework/ViewManager/ViewManager.h"

namespace Ads {

void AdsInstaller::InstallBindings(Di::Container& container) {
    _adNetwork->SetApplicationKeys(_applicationConfig->adNetworkAndroidAppKey,
                                   _applicationConfig->adNetworkIosAppKey);
    // A forced consent is sent without reading or changing the stored answer, and no toggle
    // controller is bound, so no toggle change can replace it from here.
    if (_applicationConfig->forceSetAccepted) {
        _adNetwork->SetConsent(true);
    } else {
        // Sends nothing when no answer is stored, so the network may reach InitializeInterstitials
        // without any SetConsent call from here.
        Common::GDPR::SetState(*_adNetwork);
        container.BindInterfacesAndSelfTo<Common::GDPRToggleController>().AsSingle().NonLazy();
    }
    // Stays after the keys and the consent, so that both have been passed on by the time
    // interstitials start.
    _adNetwork->InitializeInterstitials();

    // An empty std::function tests false. The installation then goes on, so the network streams
    // the controllers ask for, such as the banner loaded and error streams, must be bound by the
    // composition.
    if (_settings.installAdNetworkRx) {
        _settings.installAdNetworkRx(container);
    } else {
        Engine::Log::Warning("AdsInstaller: no ad network layer to install; ad events come from elsewhere");
    }

    container.BindInterfacesAndSelfTo<DoShowInterstitialStream, IWantToShowInterstitialStream>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<InterstitialEndedStream, IInterstitialEndedStream>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<InterstitialShownStream, IInterstitialShownStream>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<InterstitialSeenCounter, IInterstitialSeenCounter>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<InterstitialWantToShowStream, IInterstitialWantToShowStream>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<InterstitialController>().AsSingle().NonLazy();
    // InterstitialController takes an IRewardedEndedStream in its Init whatever this flag says, so
    // a composition that sets it to false has to bind one.
    if (_settings.bindRewardedEnded)
        container.BindInterfacesAndSelfTo<RewardedEndedStream, IRewardedEndedStream>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<RewardedReadyStream, IRewardedReadyStream>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<RewardedShownStream, IRewardedShownStream>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<RewardedWantToFetchStream, IWantToFetchRewardedStream>()
        .AsSingle()
        .NonLazy();
    // One shared instance stands behind both interfaces, so users of either reach the same object.
    container
        .BindInterfacesAndSelfTo<RewardedWantToShowStream, IRewardedWantToShowStream,
                                 IWantToShowRewardedStream>()
        .AsSingle()
        .NonLazy();

    // The index is -1 without a view manager. It is bound under its own id because plain ints are
    // bound for several purposes in this installer.
    const int rewardedViewIndex =
        _settings.viewManager ? _settings.viewManager->GetViewIndex(_settings.rewardedView) : -1;
    container.Bind<int>().WithId(RewardedView).FromInstance(rewardedViewIndex);

    container.BindInterfacesAndSelfTo<RewardedController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<BannerController>().AsSingle().NonLazy();
    // BannerController and BannerActuallPercentHeightStream need IBannerEnabledStream in either
    // case, and BannerController also needs IBannerCanBeShownStream. When this is off, the
    // composition provides both.
    if (_settings.useDirectBannerStream) {
        container.BindInterfacesAndSelfTo<BannerEnabledStream, IBannerEnabledStream>().AsSingle().NonLazy();
        container.BindInterfacesAndSelfTo<BannerCanBeShownStream, IBannerCanBeShownStream>()
            .AsSingle()
            .NonLazy();
    }
    container.BindInterfacesAndSelfTo<BannerActuallPercentHeightStream, IBannerActuallPercentHeightStream>()
        .AsSingle()
        .NonLazy();

    if (_settings.useDefaultRewardedViewController)
        BindRewardedViewFlow(container);
}

// Hands the authored settings to RewardedViewController through the container. Buttons and
// animations are bound only when they were set, so their ids can be absent, while the back flags
// and view indices are bound in every case. One id serves several types, because a binding is told
// apart by its type together with its id.
void AdsInstaller::BindRewardedViewFlow(Di::Container& container) {
    if (_settings.rewardedWonButton)
        container.Bind<Common::UI::IButton>()
            .WithId(RewardedWonKey)
            .FromInstance(_settings.rewardedWonButton);
    // AnimationData is held by value, so its inner animation member shows whether one was
    // authored.
    if (_settings.rewardedWonAnimaton.animation)
        container.Bind<Common::AnimationData>()
            .WithId(RewardedWonKey)
            .FromInstance(_settings.rewardedWonAnimaton);
    container.Bind<bool>().WithId(RewardedWonKey).FromInstance(_settings.backOnGainRewarded);
    container.Bind<int>().WithId(RewardedWonKey).FromInstance(_settings.viewOnGainRewarded);
    if (_settings.rewardedCancelButton)
        container.Bind<Common::UI::IButton>()
            .WithId(RewardedCancelKey)
            .FromInstance(_settings.rewardedCancelButton);
    if (_settings.rewardedCancelAnimaton.animation)
        container.Bind<Common::AnimationData>()
            .WithId(RewardedCancelKey)
            .FromInstance(_settings.rewardedCancelAnimaton);
    container.Bind<bool>().WithId(RewardedCancelKey).FromInstance(_settings.backOnCancelRewarded);
    container.Bind<int>().WithId(RewardedCancelKey).FromInstance(_settings.viewOnCancelRewarded);
    // Quitting has only a button: no animation, flag or view index is bound under RewardedQuitKey.
    if (_settings.rewardedForceQuitButton)
        container.Bind<Common::UI::IButton>()
            .WithId(RewardedQuitKey)
            .FromInstance(_settings.rewardedForceQuitButton);
    container.BindInterfacesAndSelfTo<RewardedViewController>().AsSingle().NonLazy();
}

}  // namespace Ads
