/*
 * Tells whether a rewarded video can be offered now: the network must hold one and the cool-down
 * must allow it. Network events set the first condition; the second is computed anew from the
 * preferences and the clock at each event, recheck or change of parameters. Only changes of the
 * combined answer go out.
 */
#include "framework/Advertising/RewardedReadyStream.h"

#include "engine/core/ApplicationFocus.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/RxExtensions.h"
#include "rx/operators/Creation.h"
#include "rx/operators/Time.h"

#include <tuple>

namespace Ads {

::Rx::Observable<::Rx::Unit> RewardedReadyStream::OnResume() {
    return ::Rx::Create<::Rx::Unit>([](::Rx::ObserverPtr<::Rx::Unit> observer) {
        auto& focus = Engine::ApplicationFocus::Instance();
        const Engine::ApplicationFocus::ListenerId id = focus.AddPauseListener([observer](bool paused) {
            if (!paused)
                observer->OnNext(::Rx::Unit{});
        });
        // The focus object is a global instance, so without this removal it would go on calling
        // the observer after the subscription ended.
        return ::Rx::Disposable::Create(
            [id] { Engine::ApplicationFocus::Instance().RemovePauseListener(id); });
    });
}

void RewardedReadyStream::Init(std::shared_ptr<Network::IAdNetworkRewardedFetchedStream> fetched,
                               std::shared_ptr<Network::IAdNetworkRewardedFetchErrorStream> fetchError,
                               std::shared_ptr<Network::IAdNetworkRewardedErrorStream> error,
                               std::shared_ptr<Network::IAdNetworkRewardedShownStream> shown,
                               std::shared_ptr<IAdParametersConfigStream> adParametersConfigStream,
                               Di::Optional<Engine::IWallClock> wallClock) {
    std::shared_ptr<const Engine::IWallClock> clock = wallClock.Get();
    if (!clock)
        clock = std::make_shared<Engine::SystemWallClock>();

    // False until the first fetch succeeds. Showing a video also uses it up, so the value stays
    // false until another fetch.
    auto availability =
        ::Rx::AsObservable(fetched)
            .Select([](::Rx::Unit) { return true; })
            .Merge(::Rx::AsObservable(fetchError).Select([](const std::string&) { return false; }),
                   ::Rx::AsObservable(error).Select([](const std::string&) { return false; }),
                   ::Rx::AsObservable(shown).Select([](::Rx::Unit) { return false; }))
            .StartWith(false);
    // The cool-down runs out without any event, hence the timer and the check on resume. The
    // immediate first value lets the combination below emit at once instead of waiting for the
    // first tick.
    auto rechecks =
        ::Rx::Return(::Rx::Unit{})
            .Merge(::Rx::Interval(RecheckPeriodSeconds, ::Rx::TimeSource::Unscaled).AsUnit(), OnResume());
    auto judged = Common::RxExtensions::CombineLatestSelectLeft(availability, rechecks);
    SetObservable(Common::RxExtensions::CombineLatestToTuple(judged, adParametersConfigStream)
                      .Select([clock](const std::tuple<bool, AdParametersConfig>& latest) {
                          // With a video fetched during the cool-down this gives false; the first
                          // recheck after the cool-down ends gives true, though the network
                          // reported nothing new.
                          return std::get<0>(latest) &&
                                 std::get<1>(latest).rewardedConfig.CoolDownAllowsShow(
                                     Common::PlayerPrefsStream::GetInstance().Preferences(), *clock);
                      })
                      .DistinctUntilChanged());
}

}  // namespace Ads
