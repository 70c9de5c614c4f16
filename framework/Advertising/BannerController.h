#pragma once

#include "di/Access.h"
#include "framework/Ads/Network/IAdNetwork.h"
#include "framework/Ads/Network/IAdNetworkBannerErrorStream.h"
#include "framework/Ads/Network/IAdNetworkBannerLoadedStream.h"
#include "framework/Advertising/BannerStreams.h"
#include "framework/Common/Rx/BaseController.h"

#include <memory>

namespace Ads {

// Keeps the banner at the bottom of the screen while ads are enabled: loads one when ads turn
// on, shows it from its first loaded event on (unless the game vetoes), hides it when ads turn
// off. An error hides it at once and asks for a new one ten seconds later.
class BannerController : public Common::Rx::BaseController {
public:
    static constexpr double ReloadAfterErrorSeconds = 10.0;  ///< s of unscaled time

    void Initialize() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IBannerEnabledStream> bannerEnabledStream,
              std::shared_ptr<IBannerCanBeShownStream> bannerCanBeShownStream,
              std::shared_ptr<Network::IAdNetworkBannerLoadedStream> bannerLoadedStream,
              std::shared_ptr<Network::IAdNetworkBannerErrorStream> bannerErrorStream,
              std::shared_ptr<Network::IAdNetwork> adNetwork);

    std::shared_ptr<IBannerEnabledStream> _bannerEnabledStream;
    std::shared_ptr<IBannerCanBeShownStream> _bannerCanBeShownStream;
    std::shared_ptr<Network::IAdNetworkBannerLoadedStream> _bannerLoadedStream;
    std::shared_ptr<Network::IAdNetworkBannerErrorStream> _bannerErrorStream;
    std::shared_ptr<Network::IAdNetwork> _adNetwork;
};

}  // namespace Ads
