#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Ads::Network {

// The ad SDK's interstitial cached event; values arrive on the main thread.
class IAdNetworkInterstitialCachedStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Ads::Network
