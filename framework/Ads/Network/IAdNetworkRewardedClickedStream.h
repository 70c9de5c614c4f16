#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Ads::Network {

// The ad SDK's rewarded clicked event; values arrive on the main thread.
class IAdNetworkRewardedClickedStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Ads::Network
