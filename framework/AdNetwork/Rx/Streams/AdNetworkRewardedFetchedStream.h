#pragma once

#include "di/Access.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedFetchedStream.h"

#include <memory>
#include <string>

namespace Ads::Network {

// The ad SDK's rewarded fetched event, on the main thread as soon as it gets there. In a debug
// build the F key yields a value too, so a video can be driven without an ad network.
class AdNetworkRewardedFetchedStream : public Detail::AdNetworkEventStream<::Rx::Unit>,
                                       public IAdNetworkRewardedFetchedStream {
public:
    using Detail::AdNetworkEventStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network, AdNetworkDebugFlag debug) {
        Compose(std::move(network), &AdNetworkEvents::rewardedFetched, Detail::Focus::DoNotWait,
                IsAdNetworkDebug(debug) ? Detail::KeyPresses<::Rx::Unit>('f', ::Rx::Unit{})
                                        : ::Rx::Observable<::Rx::Unit>());
    }
};

}  // namespace Ads::Network
