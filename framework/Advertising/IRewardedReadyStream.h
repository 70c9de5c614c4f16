#pragma once

#include "rx/IObservable.h"

namespace Ads {

// Whether a rewarded video can be offered now: one is loaded and the cool-down allows it.
class IRewardedReadyStream : public virtual ::Rx::IObservable<bool> {};

}  // namespace Ads
