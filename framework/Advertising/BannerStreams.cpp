/*
 * Builds the streams that say whether the banner is wanted, whether it may be shown and how much
 * of the screen it takes. Each Init composes its sources and passes the result to SetObservable.
 * The height stream follows the enabled stream, so turning ads off brings the height back to 0.
 */
#include "framework/Advertising/BannerStreams.h"

#include "engine/render/Screen.h"
#include "rx/operators/Creation.h"

#include <algorithm>

namespace Ads {

void BannerEnabledStream::Init(std::shared_ptr<Common::User::IUserHasStopAdsStream> userHasStopAdsStream) {
    // A first stop-ads value of true maps to false, which repeats the starting false and is
    // dropped; a value of false gives true and enables the banner.
    SetObservable(::Rx::AsObservable(userHasStopAdsStream)
                      .Select([](bool stopAds) { return !stopAds; })
                      .StartWith(false)
                      .DistinctUntilChanged());
}

void BannerCanBeShownStream::Init() {
    SetObservable(::Rx::Return(true));
}

float BannerActuallPercentHeightStream::GetSize(const Network::IAdNetwork& adNetwork) {
    // A banner of 150 pixels on a screen 3000 pixels high gives 0.05.
    return static_cast<float>(static_cast<double>(adNetwork.BannerHeight()) /
                              static_cast<double>(Engine::Screen::Height()));
}

void BannerActuallPercentHeightStream::Init(
    std::shared_ptr<Network::IAdNetworkBannerShownStream> bannerShownStream,
    std::shared_ptr<IBannerEnabledStream> bannerEnabledStream,
    std::shared_ptr<Network::IAdNetwork> adNetwork) {
    ::Rx::Observable<::Rx::Unit> shown = ::Rx::AsObservable(bannerShownStream);
    // Each switch to enabled starts a new Scan from 0, so the tallest height is forgotten between
    // periods. Within one period, 0.05 followed by 0.04 stays 0.05, and the repeat is not sent on.
    SetObservable(::Rx::AsObservable(bannerEnabledStream)
                      .SelectSwitch([shown, adNetwork](bool enabled) {
                          if (!enabled)
                              return ::Rx::Return(0.0f);
                          // A shorter banner does not lower the layout again while ads stay on.
                          return shown.Scan(0.0f, [adNetwork](float tallest, ::Rx::Unit) {
                              return std::max(tallest, GetSize(*adNetwork));
                          });
                      })
                      .DistinctUntilChanged());
}

}  // namespace Ads
