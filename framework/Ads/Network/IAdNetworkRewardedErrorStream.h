#pragma once

#include "rx/IObservable.h"

#include <string>

namespace Ads::Network {

// The ad SDK's rewarded error event; the value is the SDK's error code.
class IAdNetworkRewardedErrorStream : public virtual ::Rx::IObservable<std::string> {};

}  // namespace Ads::Network
