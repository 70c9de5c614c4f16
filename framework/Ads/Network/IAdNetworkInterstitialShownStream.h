#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Ads::Network {

// The ad SDK showed an interstitial; values arrive on the main thread.
class IAdNetworkInterstitialShownStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Ads::Network
