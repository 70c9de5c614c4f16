#pragma once

#include "rx/IObservable.h"

#include <string>

namespace Ads::Network {

// The ad SDK's rewarded fetch error event; the value is the SDK's error code.
class IAdNetworkRewardedFetchErrorStream : public virtual ::Rx::IObservable<std::string> {};

}  // namespace Ads::Network
