#pragma once

#include "framework/Ads/RewardedAdSourceType.h"
#include "rx/IObservable.h"

namespace Ads {

// The rewarded-video requests, for whoever serves them.
class IWantToShowRewardedStream : public virtual ::Rx::IObservable<RewardedAdSourceType> {};

}  // namespace Ads
