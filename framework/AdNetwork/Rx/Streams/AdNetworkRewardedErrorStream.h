#pragma once

#include "di/Access.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedErrorStream.h"

#include <memory>
#include <string>

namespace Ads::Network {

// The ad SDK's rewarded error event, on the main thread as soon as it gets there. In a debug
// build the E key yields the text "Manual Error" too, so a video can be driven without an ad network.
// The value is the SDK's error code.
class AdNetworkRewardedErrorStream : public Detail::AdNetworkEventStream<std::string>,
                                     public IAdNetworkRewardedErrorStream {
public:
    using Detail::AdNetworkEventStream<std::string>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network, AdNetworkDebugFlag debug) {
        Compose(std::move(network), &AdNetworkEvents::rewardedError, Detail::Focus::DoNotWait,
                IsAdNetworkDebug(debug) ? Detail::KeyPresses<std::string>('e', std::string("Manual Error"))
                                        : ::Rx::Observable<std::string>());
    }
};

}  // namespace Ads::Network
