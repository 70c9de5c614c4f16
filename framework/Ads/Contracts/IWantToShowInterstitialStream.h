#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Ads {

// Each value asks the ad network for an interstitial now (the pacing has already decided).
class IWantToShowInterstitialStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Ads
