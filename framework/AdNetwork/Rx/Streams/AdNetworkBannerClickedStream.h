#pragma once

#include "di/Access.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"
#include "framework/Ads/Network/IAdNetworkBannerClickedStream.h"

#include <memory>
#include <string>

namespace Ads::Network {

// The ad SDK's banner clicked event, on the main thread, in the first frame with focus.
class AdNetworkBannerClickedStream : public Detail::AdNetworkEventStream<::Rx::Unit>,
                                     public IAdNetworkBannerClickedStream {
public:
    using Detail::AdNetworkEventStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network) {
        Compose(std::move(network), &AdNetworkEvents::bannerClicked, Detail::Focus::Wait);
    }
};

}  // namespace Ads::Network
