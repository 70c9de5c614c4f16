#pragma once

#include "di/Access.h"
#include "framework/Ads/Contracts/IWantToShowInterstitialStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialHiddenStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialShownStream.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/Rx/SubjectStream.h"

#include <memory>

namespace Ads {

// The pacing's decision: each value means "show an interstitial now". The ad layer turns it into
// a show call.
class DoShowInterstitialStream : public Common::Rx::SubjectStream<::Rx::Unit>,
                                 public IWantToShowInterstitialStream {
public:
    using Common::Rx::SubjectStream<::Rx::Unit>::Subscribe;
};

// An interstitial reached the screen.
class IInterstitialShownStream : public virtual ::Rx::IObservable<::Rx::Unit> {};
// An interstitial left the screen.
class IInterstitialEndedStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

class InterstitialShownStream : public Common::Rx::SharedStream<::Rx::Unit>, public IInterstitialShownStream {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Network::IAdNetworkInterstitialShownStream> shown) { SetObservable(shown); }
};

class InterstitialEndedStream : public Common::Rx::SharedStream<::Rx::Unit>, public IInterstitialEndedStream {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Network::IAdNetworkInterstitialHiddenStream> hidden) { SetObservable(hidden); }
};

}  // namespace Ads
