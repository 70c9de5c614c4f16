/*
 * Merges the reasons to load a rewarded video into one stream of fetch requests: first login, a
 * finished video, a failed fetch, a failed show and values pushed in from outside.
 */
#include "framework/Advertising/RewardedWantToFetchStream.h"

#include "rx/operators/Time.h"

#include <string>

namespace Ads {

void RewardedWantToFetchStream::Init(std::shared_ptr<IRewardedEndedStream> rewardedEndedStream,
                                     std::shared_ptr<Network::IAdNetworkRewardedFetchErrorStream> fetchError,
                                     std::shared_ptr<Network::IAdNetworkRewardedErrorStream> error,
                                     std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream) {
    // Unscaled time keeps the delays running while the game's time scale is zero.
    constexpr auto unscaled = ::Rx::TimeSource::Unscaled;
    // Later logins ask for nothing, since only the first value is taken.
    auto atConnection = ::Rx::AsObservable(userLoggedStream).Take(1).AsUnit();
    auto afterOutcome = ::Rx::AsObservable(rewardedEndedStream)
                            .Where([](const AdRewardData& outcome) { return !outcome.isError; })
                            .AsUnit()
                            .Delay(AfterOutcomeSeconds, unscaled);
    auto afterFetchError = ::Rx::AsObservable(fetchError).AsUnit().Delay(AfterErrorSeconds, unscaled);
    auto afterShowError = ::Rx::AsObservable(error).AsUnit().Delay(AfterErrorSeconds, unscaled);
    // Pushed requests join without delay, while a fetch error at second 10 asks again at second
    // 13.
    SetObservable(
        atConnection.Merge(afterOutcome, afterFetchError, afterShowError, _requests.AsObservable()));
}

}  // namespace Ads
