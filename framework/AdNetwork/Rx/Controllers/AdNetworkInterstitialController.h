#pragma once

#include "di/Access.h"
#include "framework/AdNetwork/Rx/AdNetworkEventStream.h"
#include "framework/Ads/Contracts/IWantToShowInterstitialStream.h"
#include "framework/Ads/Network/IAdNetwork.h"
#include "framework/Common/Rx/BaseController.h"

#include <memory>

namespace Ads::Network {

// Carries each interstitial request to the SDK: shown when one is ready, otherwise dropped
// (no retry, no event).
class AdNetworkInterstitialController : public Common::Rx::BaseController {
public:
    void Initialize() override;
    void TryToShow();

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IWantToShowInterstitialStream> wantToShow, std::shared_ptr<IAdNetwork> network,
              AdNetworkDebugFlag debug);

    std::shared_ptr<IWantToShowInterstitialStream> _wantToShow;
    std::shared_ptr<IAdNetwork> _network;
    bool _debug = false;
};

}  // namespace Ads::Network
