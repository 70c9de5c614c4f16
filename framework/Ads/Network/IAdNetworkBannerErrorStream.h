#pragma once

#include "rx/IObservable.h"

#include <string>

namespace Ads::Network {

// The ad SDK failed to load or show the banner; the value is the SDK's error code.
class IAdNetworkBannerErrorStream : public virtual ::Rx::IObservable<std::string> {};

}  // namespace Ads::Network
