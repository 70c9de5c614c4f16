#pragma once

#include "di/Access.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialClickedStream.h"

#include <memory>
#include <string>

namespace Ads::Network {

// The ad SDK's interstitial clicked event, on the main thread, in the first frame with focus.
class AdNetworkInterstitialClickedStream : public Detail::AdNetworkEventStream<::Rx::Unit>,
                                           public IAdNetworkInterstitialClickedStream {
public:
    using Detail::AdNetworkEventStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network) {
        Compose(std::move(network), &AdNetworkEvents::interstitialClicked, Detail::Focus::Wait);
    }
};

}  // namespace Ads::Network
