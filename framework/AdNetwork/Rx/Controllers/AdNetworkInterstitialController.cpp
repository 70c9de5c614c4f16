/*
 * Turns values of the injected request stream into ShowInterstitial calls. Init must run before
 * Initialize, because subscribing dereferences _wantToShow and the handler uses _network.
 */
#include "framework/AdNetwork/Rx/Controllers/AdNetworkInterstitialController.h"

#include "engine/core/Log.h"

namespace Ads::Network {

void AdNetworkInterstitialController::Init(std::shared_ptr<IWantToShowInterstitialStream> wantToShow,
                                           std::shared_ptr<IAdNetwork> network, AdNetworkDebugFlag debug) {
    _wantToShow = std::move(wantToShow);
    _network = std::move(network);
    _debug = IsAdNetworkDebug(debug);
}

void AdNetworkInterstitialController::Initialize() {
    // The handler captures a bare this, so the subscription must not outlive the controller.
    _disposable->Add(_wantToShow->Subscribe([this](::Rx::Unit) { TryToShow(); }));
}

void AdNetworkInterstitialController::TryToShow() {
    if (_debug)
        Engine::Log::Info("Showing INTERSTITIAL VIDEO !");
    if (_network->IsInterstitialReady())
        _network->ShowInterstitial();
}

}  // namespace Ads::Network
