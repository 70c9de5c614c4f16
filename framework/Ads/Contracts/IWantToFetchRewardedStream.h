#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Ads {

// Each value asks the ad network to load a rewarded video.
class IWantToFetchRewardedStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Ads
