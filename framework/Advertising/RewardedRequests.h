#pragma once

#include "framework/Ads/Contracts/IWantToShowRewardedStream.h"
#include "framework/Ads/IRewardedEndedStream.h"
#include "framework/Ads/RewardedAdSourceType.h"
#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Ads {

// Where a placement asks for a rewarded video.
class IRewardedWantToShowStream {
public:
    virtual ~IRewardedWantToShowStream() = default;
    virtual void Show(const RewardedAdSourceType& source) = 0;
};

// The game would like an interstitial now; the pacing rules decide. Each request is a value.
class IInterstitialWantToShowStream : public virtual ::Rx::IObservable<::Rx::Unit> {
public:
    virtual void Show() = 0;
};

}  // namespace Ads
