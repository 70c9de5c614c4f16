#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Ads::Network {

// The ad SDK showed the banner; values arrive on the main thread.
class IAdNetworkBannerShownStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Ads::Network
