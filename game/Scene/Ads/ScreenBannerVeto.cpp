#include "game/Scene/Ads/ScreenBannerVeto.h"

#include "framework/ViewManager/ViewConstants.h"
#include "rx/Observable.h"

bool ScreenBannerVeto::AllowedOver(int viewId) {
    return viewId != ViewManager::ViewConstants::Settings;
}

void ScreenBannerVeto::Init(std::shared_ptr<ViewManager::IViewChangedStream> viewChangedStream) {
    // The game starts on the home screen, where the banner may show.
    SetObservable(
        ::Rx::AsObservable(viewChangedStream)
            .Select([](const ViewManager::ViewChangeData& change) { return AllowedOver(change.viewIn); })
            .StartWith(true)
            .DistinctUntilChanged());
}
