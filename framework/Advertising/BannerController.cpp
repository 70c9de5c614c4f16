/*
 * Drives the ad network's banner through two subscriptions that Initialize creates and _disposable
 * holds. The first handles errors by hiding the banner and loading again after a delay. The second
 * folds the enabled, can-be-shown and loaded streams into one visibility flag that shows or hides
 * the banner. Init only stores the dependencies and has to run before Initialize.
 */
#include "framework/Advertising/BannerController.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "rx/operators/Creation.h"
#include "rx/operators/Time.h"

#include <string>

namespace Ads {

void BannerController::Init(std::shared_ptr<IBannerEnabledStream> bannerEnabledStream,
                            std::shared_ptr<IBannerCanBeShownStream> bannerCanBeShownStream,
                            std::shared_ptr<Network::IAdNetworkBannerLoadedStream> bannerLoadedStream,
                            std::shared_ptr<Network::IAdNetworkBannerErrorStream> bannerErrorStream,
                            std::shared_ptr<Network::IAdNetwork> adNetwork) {
    _bannerEnabledStream = std::move(bannerEnabledStream);
    _bannerCanBeShownStream = std::move(bannerCanBeShownStream);
    _bannerLoadedStream = std::move(bannerLoadedStream);
    _bannerErrorStream = std::move(bannerErrorStream);
    _adNetwork = std::move(adNetwork);
}

void BannerController::Initialize() {
    // The lambdas capture this shared pointer instead of the controller, so they keep the network
    // alive and never touch a destroyed controller.
    std::shared_ptr<Network::IAdNetwork> network = _adNetwork;
    // The delay shifts each error separately: errors at 0 s and 4 s load again at 10 s and 14 s.
    // Unscaled time keeps the wait running while the game's time scale is 0.
    _disposable->Add(::Rx::AsObservable(_bannerErrorStream)
                         .Do([network](const std::string&) { network->HideBanner(); })
                         .Delay(ReloadAfterErrorSeconds, ::Rx::TimeSource::Unscaled)
                         .Subscribe([network](const std::string&) { network->LoadBanner(); }));

    // The loaded events already reach us on the main thread (the ad layer moves them there).
    ::Rx::Observable<bool> canBeShown = ::Rx::AsObservable(_bannerCanBeShownStream);
    ::Rx::Observable<::Rx::Unit> loaded = ::Rx::AsObservable(_bannerLoadedStream);
    // Switching drops the previous inner stream, so a loaded event that arrives after ads were
    // turned off cannot show the banner.
    auto visibility = ::Rx::AsObservable(_bannerEnabledStream)
                          .SelectSwitch([network, canBeShown, loaded](bool enabled) {
                              if (!enabled)
                                  return ::Rx::Return(false);
                              // Defer holds LoadBanner back until the inner stream is subscribed
                              // to, so each enabled period asks for its own banner.
                              return ::Rx::Defer([network, canBeShown, loaded] {
                                  network->LoadBanner();
                                  return Common::RxExtensions::CombineLatestSelectLeft(canBeShown, loaded)
                                      .DistinctUntilChanged();
                              });
                          })
                          .StartWith(false);
    _disposable->Add(visibility.Subscribe([network](bool visible) {
        if (visible) {
            network->ShowBanner();
        } else {
            network->HideBanner();
        }
    }));
}

}  // namespace Ads
