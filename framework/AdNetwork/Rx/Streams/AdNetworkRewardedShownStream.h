#pragma once

#include "di/Access.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedShownStream.h"

#include <memory>
#include <string>

namespace Ads::Network {

// The ad SDK's rewarded shown event, on the main thread as soon as it gets there.
class AdNetworkRewardedShownStream : public Detail::AdNetworkEventStream<::Rx::Unit>,
                                     public IAdNetworkRewardedShownStream {
public:
    using Detail::AdNetworkEventStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network) {
        Compose(std::move(network), &AdNetworkEvents::rewardedShown, Detail::Focus::DoNotWait);
    }
};

}  // namespace Ads::Network
