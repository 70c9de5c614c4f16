/*
 * Runs one attempt at a rewarded video per pair of request and parameters, and reports how it
 * ended. Init only assembles the chain; the readiness check, the listening and the show call
 * happen when SelectSwitch subscribes to an attempt. A newer pair drops the listeners of the
 * attempt in progress. The network's events name no request, so each attempt stamps its own on the
 * outcome.
 */
#include "framework/Advertising/RewardedEndedStream.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "rx/operators/Creation.h"
#include "rx/operators/Time.h"

#include <string>
#include <tuple>

namespace Ads {

void RewardedEndedStream::Init(std::shared_ptr<Network::IAdNetworkRewardedCompletedStream> completed,
                               std::shared_ptr<Network::IAdNetworkRewardedErrorStream> error,
                               std::shared_ptr<Network::IAdNetworkRewardedHiddenStream> hidden,
                               std::shared_ptr<IWantToShowRewardedStream> wantToShow,
                               std::shared_ptr<IAdParametersConfigStream> adParametersConfigStream,
                               std::shared_ptr<Network::IAdNetwork> adNetwork) {
    ::Rx::Observable<::Rx::Unit> completedEvents = ::Rx::AsObservable(completed);
    ::Rx::Observable<std::string> errorEvents = ::Rx::AsObservable(error);
    ::Rx::Observable<::Rx::Unit> hiddenEvents = ::Rx::AsObservable(hidden);

    auto attempt = [=](const std::tuple<RewardedAdSourceType, AdParametersConfig>& latest) {
        const RewardedAdSourceType request = std::get<0>(latest);
        // Fixed when the attempt is made. With a bonus of 50, a request without override gets 50,
        // and one overriding with 0 gets 0.
        const std::int32_t amount = AmountOf(request, std::get<1>(latest).rewardedConfig);
        return ::Rx::Create<AdRewardData>([=](::Rx::ObserverPtr<AdRewardData> observer) {
            if (!adNetwork->IsRewardedReady())
                return ::Rx::Return(AdRewardData{false, false, false, request, 0})
                    .DelayFrame(1)
                    .Subscribe(observer);
            // Listening before the show: an ad network may answer at once.
            ::Rx::Disposable outcome =
                completedEvents
                    .Select([=](::Rx::Unit) {
                        return AdRewardData{true, false, true, request, amount};
                    })
                    .Merge(errorEvents.Select([=](const std::string&) {
                        return AdRewardData{false, true, true, request, 0};
                    }))
                    .Merge(hiddenEvents.Delay(HiddenGraceSeconds, ::Rx::TimeSource::Unscaled)
                               .Select([=](::Rx::Unit) {
                                   // A close at 10.0 s followed by a completion at 10.3 s gives
                                   // the reward, and Take(1) then discards this branch; with no
                                   // completion or error, the unpaid outcome comes at 11.0 s.
                                   return AdRewardData{false, false, true, request, 0};
                               }))
                    .Take(1)
                    .Subscribe(observer);
            adNetwork->ShowRewarded();
            return outcome;
        });
    };
    // No attempt starts until both a request and the parameters have arrived.
    SetObservable(Common::RxExtensions::CombineLatestToTuple(wantToShow, adParametersConfigStream)
                      .SelectSwitch(attempt));
}

}  // namespace Ads
