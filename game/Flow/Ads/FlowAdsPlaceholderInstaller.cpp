/*
 * Binds the ad request streams and the simulated rewarded outcomes, each as a single.
 */
#include "game/Flow/Ads/FlowAdsPlaceholderInstaller.h"

#include "di/Container.h"
#include "framework/Advertising/RewardedWantToShowStream.h"
#include "game/Flow/Ads/EditorRewardedEndedStream.h"

namespace Ads {

void FlowAdsPlaceholderInstaller::InstallBindings(Di::Container& container) {
    // Both interfaces must share one instance: requests made through IRewardedWantToShowStream
    // reach EditorRewardedEndedStream through IWantToShowRewardedStream.
    container
        .BindInterfacesAndSelfTo<RewardedWantToShowStream, IRewardedWantToShowStream,
                                 IWantToShowRewardedStream>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<InterstitialWantToShowStream, IInterstitialWantToShowStream>()
        .AsSingle()
        .NonLazy();
    container.Bind<IRewardedEndedStream>().To<EditorRewardedEndedStream>().AsSingle().NonLazy();
}

}  // namespace Ads
