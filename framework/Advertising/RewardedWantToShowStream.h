#pragma once

#include "framework/Advertising/RewardedRequests.h"
#include "framework/Common/Rx/SubjectStream.h"

namespace Ads {

// The rewarded-video requests as a plain subject: a request made while nothing listens is lost.
class RewardedWantToShowStream : public Common::Rx::SubjectStream<RewardedAdSourceType>,
                                 public IWantToShowRewardedStream,
                                 public IRewardedWantToShowStream {
public:
    using Common::Rx::SubjectStream<RewardedAdSourceType>::Subscribe;
    void Show(const RewardedAdSourceType& source) override { OnNext(source); }
};

// The interstitial requests as a plain subject.
class InterstitialWantToShowStream : public Common::Rx::SubjectStream<::Rx::Unit>,
                                     public IInterstitialWantToShowStream {
public:
    using Common::Rx::SubjectStream<::Rx::Unit>::Subscribe;
    void Show() override { OnNext(::Rx::Unit{}); }
};

}  // namespace Ads
