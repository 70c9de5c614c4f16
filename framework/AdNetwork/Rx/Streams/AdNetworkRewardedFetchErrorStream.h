#pragma once

#include "di/Access.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedFetchErrorStream.h"

#include <memory>
#include <string>

namespace Ads::Network {

// The ad SDK's rewarded fetcherror event, on the main thread as soon as it gets there.
// The value is the SDK's error code.
class AdNetworkRewardedFetchErrorStream : public Detail::AdNetworkEventStream<std::string>,
                                          public IAdNetworkRewardedFetchErrorStream {
public:
    using Detail::AdNetworkEventStream<std::string>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network) {
        Compose(std::move(network), &AdNetworkEvents::rewardedFetchError, Detail::Focus::DoNotWait);
    }
};

}  // namespace Ads::Network
