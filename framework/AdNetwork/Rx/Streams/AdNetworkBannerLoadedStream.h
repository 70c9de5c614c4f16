#pragma once

#include "di/Access.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"
#include "framework/Ads/Network/IAdNetworkBannerLoadedStream.h"

#include <memory>
#include <string>

namespace Ads::Network {

// The ad SDK's banner loaded event, on the main thread, in the first frame with focus.
class AdNetworkBannerLoadedStream : public Detail::AdNetworkEventStream<::Rx::Unit>,
                                    public IAdNetworkBannerLoadedStream {
public:
    using Detail::AdNetworkEventStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network) {
        Compose(std::move(network), &AdNetworkEvents::bannerLoaded, Detail::Focus::Wait);
    }
};

}  // namespace Ads::Network
