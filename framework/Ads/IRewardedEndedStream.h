#pragma once

#include "framework/Ads/AdRewardData.h"
#include "rx/IObservable.h"

namespace Ads {

// One outcome per served request, whatever happened.
class IRewardedEndedStream : public virtual ::Rx::IObservable<AdRewardData> {};

}  // namespace Ads
