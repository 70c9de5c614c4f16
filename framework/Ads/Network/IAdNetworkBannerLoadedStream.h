#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Ads::Network {

// The ad SDK's banner loaded event; values arrive on the main thread.
class IAdNetworkBannerLoadedStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Ads::Network
