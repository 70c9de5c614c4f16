/*
 * Republishes the ad network's shown events to the rest of the game under an interface of its own,
 * so that listeners need not depend on the network's stream.
 */
#pragma once

#include "di/Access.h"
#include "framework/Ads/Network/IAdNetworkRewardedShownStream.h"
#include "framework/Common/Rx/SharedStream.h"

#include <memory>

namespace Ads {

// A rewarded video reached the screen.
class IRewardedShownStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

class RewardedShownStream : public Common::Rx::SharedStream<::Rx::Unit>, public IRewardedShownStream {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    // Passed on as it is, without filter or conversion.
    void Init(std::shared_ptr<Network::IAdNetworkRewardedShownStream> shown) { SetObservable(shown); }
};

}  // namespace Ads
