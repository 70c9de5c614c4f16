/*
 * Declares the link between a stream of fetch requests and the ad network; its dependencies come
 * in through a private Init, which Di::Access can reach as a friend.
 */
#pragma once

#include "di/Access.h"
#include "framework/Ads/Contracts/IWantToFetchRewardedStream.h"
#include "framework/Ads/Network/IAdNetwork.h"
#include "framework/Common/Rx/BaseController.h"

#include <memory>

namespace Ads::Network {

// Carries each rewarded-video fetch request to the SDK.
class AdNetworkRewardedController : public Common::Rx::BaseController {
public:
    void Initialize() override;
    void TryToFetch();

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IWantToFetchRewardedStream> wantToFetch, std::shared_ptr<IAdNetwork> network);

    std::shared_ptr<IWantToFetchRewardedStream> _wantToFetch;
    std::shared_ptr<IAdNetwork> _network;
};

}  // namespace Ads::Network
