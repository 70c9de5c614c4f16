#pragma once

#include "di/Access.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedHiddenStream.h"

#include <memory>
#include <string>

namespace Ads::Network {

// The ad SDK's rewarded hidden event, on the main thread as soon as it gets there. In a debug
// build the H key yields a value too, so a video can be driven without an ad network.
class AdNetworkRewardedHiddenStream : public Detail::AdNetworkEventStream<::Rx::Unit>,
                                      public IAdNetworkRewardedHiddenStream {
public:
    using Detail::AdNetworkEventStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network, AdNetworkDebugFlag debug) {
        Compose(std::move(network), &AdNetworkEvents::rewardedHidden, Detail::Focus::DoNotWait,
                IsAdNetworkDebug(debug) ? Detail::KeyPresses<::Rx::Unit>('h', ::Rx::Unit{})
                                        : ::Rx::Observable<::Rx::Unit>());
    }
};

}  // namespace Ads::Network
