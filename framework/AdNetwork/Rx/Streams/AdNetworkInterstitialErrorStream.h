#pragma once

#include "di/Access.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialErrorStream.h"

#include <memory>
#include <string>

namespace Ads::Network {

// The ad SDK's interstitial error event, on the main thread, in the first frame with focus.
// The value is the SDK's error code.
class AdNetworkInterstitialErrorStream : public Detail::AdNetworkEventStream<std::string>,
                                         public IAdNetworkInterstitialErrorStream {
public:
    using Detail::AdNetworkEventStream<std::string>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network) {
        Compose(std::move(network), &AdNetworkEvents::interstitialError, Detail::Focus::Wait);
    }
};

}  // namespace Ads::Network
