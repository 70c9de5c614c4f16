#pragma once

#include "rx/IObservable.h"

#include <string>

namespace Ads::Network {

// The ad SDK failed to show an interstitial; the value is the SDK's error code.
class IAdNetworkInterstitialErrorStream : public virtual ::Rx::IObservable<std::string> {};

}  // namespace Ads::Network
