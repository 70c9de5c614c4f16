#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Ads::Network {

// The ad SDK's banner clicked event; values arrive on the main thread.
class IAdNetworkBannerClickedStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Ads::Network
