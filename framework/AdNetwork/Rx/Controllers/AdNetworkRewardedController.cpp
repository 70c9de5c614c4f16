/*
 * Passes every value of the injected request stream on to FetchRewarded, with no readiness check
 * in between; Init must have stored both pointers before Initialize subscribes.
 */
#include "framework/AdNetwork/Rx/Controllers/AdNetworkRewardedController.h"

namespace Ads::Network {

void AdNetworkRewardedController::Init(std::shared_ptr<IWantToFetchRewardedStream> wantToFetch,
                                       std::shared_ptr<IAdNetwork> network) {
    _wantToFetch = std::move(wantToFetch);
    _network = std::move(network);
}

void AdNetworkRewardedController::Initialize() {
    _disposable->Add(_wantToFetch->Subscribe([this](::Rx::Unit) { TryToFetch(); }));
}

void AdNetworkRewardedController::TryToFetch() {
    _network->FetchRewarded();
}

}  // namespace Ads::Network
