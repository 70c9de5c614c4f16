/*
 * Decides when a request for an interstitial leads to an ad, and whether a rewarded video takes
 * its place. CreateInterstitialDoShowStream merges asks with seen ads, tracks the time and the
 * asks since the last ad, and passes on the asks that IsAdShowable accepts. Initialize joins each
 * accepted ask with the choice of ad type and sends it to one of two streams. The pacing is reset
 * by the ad being reported as seen, not by the decision to show it.
 */
#include "framework/Advertising/InterstitialController.h"

#include "framework/Common/Rx/RxExtensions.h"

#include <tuple>

namespace Ads {

bool InterstitialController::IsAdShowable(const InterstitialConfig& config, std::int32_t progression,
                                          float delaySinceLastAdSeen, std::int32_t wantToShowCount) {
    // The progression gate comes before the operator, so Or cannot bypass it.
    if (progression < config.minProgression)
        return false;
    const bool timeReached =
        static_cast<double>(delaySinceLastAdSeen) >= static_cast<double>(config.capingInSeconds);
    const bool countReached = wantToShowCount >= config.frequency;
    // With a cap of 60 s and a frequency of 3, a delay of 70 s on the second ask passes under Or
    // but fails under And. Both limits are inclusive.
    if (config.conditionOperator == InterstitialConfig::BooleanOp::Or)
        return timeReached || countReached;
    return timeReached && countReached;
}

void InterstitialController::Init(std::shared_ptr<IInterstitialWantToShowStream> interstitialWantToShowStream,
                                  std::shared_ptr<Common::User::IUserProgressStream> userProgressStream,
                                  std::shared_ptr<IAdParametersConfigStream> adParametersConfigStream,
                                  std::shared_ptr<IInterstitialShownStream> interstitialShownStream,
                                  std::shared_ptr<IRewardedReadyStream> rewardedReadyStream,
                                  std::shared_ptr<IRewardedWantToShowStream> rewardedWantToShowStream,
                                  std::shared_ptr<IRewardedEndedStream> rewardedEndedStream,
                                  std::shared_ptr<DoShowInterstitialStream> doShowInterstitialStream,
                                  std::shared_ptr<Common::User::IUserHasStopAdsStream> userHasStopAdsStream,
                                  Di::Optional<IRealtimeClock> clock) {
    _interstitialWantToShowStream = std::move(interstitialWantToShowStream);
    _userProgressStream = std::move(userProgressStream);
    _adParametersConfigStream = std::move(adParametersConfigStream);
    _interstitialShownStream = std::move(interstitialShownStream);
    _rewardedReadyStream = std::move(rewardedReadyStream);
    _rewardedWantToShowStream = std::move(rewardedWantToShowStream);
    _rewardedEndedStream = std::move(rewardedEndedStream);
    _doShowInterstitialStream = std::move(doShowInterstitialStream);
    _userHasStopAdsStream = std::move(userHasStopAdsStream);
    // The clock is optional: without a binding the frame loop's unscaled clock is used.
    _clock = clock.Get();
    if (!_clock)
        _clock = std::make_shared<UnscaledRealtimeClock>();
}

::Rx::Observable<::Rx::Unit> InterstitialController::AdsSeen() const {
    // A rewarded video counts as a seen ad only if this controller requested it, which its source
    // name shows. Videos requested under other names leave the pacing alone, and the outcome of
    // the video is not looked at.
    return ::Rx::AsObservable(_interstitialShownStream)
        .Merge(::Rx::AsObservable(_rewardedEndedStream)
                   .Where([](const AdRewardData& data) { return data.source.source == FakeInterstitial; })
                   .AsUnit());
}

::Rx::Observable<bool> InterstitialController::CreateInterstitialDoShowStream() {
    // false: an ask; true: an ad seen. Asks made after the removal of ads neither show nor count.
    auto asks =
        Common::RxExtensions::WithLatestFromToTuple(_interstitialWantToShowStream, _userHasStopAdsStream)
            .Where([](const std::tuple<::Rx::Unit, bool>& ask) { return !std::get<1>(ask); })
            .Select([](const std::tuple<::Rx::Unit, bool>&) { return false; });
    auto seen = AdsSeen().Select([](::Rx::Unit) { return true; });
    auto configs = ::Rx::AsObservable(_adParametersConfigStream).Select([](const AdParametersConfig& config) {
        return config.interstitialConfig;
    });
    // Only an ask or a seen ad triggers an evaluation. The configuration and the progression are
    // sampled at that moment, so a change in either does not revive an earlier refused ask.
    auto triples = Common::RxExtensions::WithLatestFromToTupleFlat(
        Common::RxExtensions::WithLatestFromToTuple(asks.Merge(seen), configs), _userProgressStream);

    std::shared_ptr<IRealtimeClock> clock = _clock;
    // The time cap also holds before the first ad, counted from when this stream is built: built
    // at 5 s with a cap of 60 s, it is reached at 65 s.
    const Accumulation start(static_cast<float>(clock->Now()), 0, false);
    return triples
        .Scan(start,
              [clock](const Accumulation& accumulation,
                      const std::tuple<bool, InterstitialConfig, std::int32_t>& triple) {
                  const auto& [adSeen, config, progression] = triple;
                  const auto now = static_cast<float>(clock->Now());
                  // Restarts both the time and the count. The result carries false, so the Where
                  // below drops it and a seen ad never triggers another.
                  if (adSeen)
                      return Accumulation(now, 0, false);
                  // Includes the current ask, so a frequency of 3 is reached on the third one. An
                  // accepted ask does not reset the count; if no ad is then reported as seen, the
                  // next ask is judged with a higher count and the same last-seen time.
                  const std::int32_t count = accumulation.WantToShowCount() + 1;
                  return Accumulation(
                      accumulation.LastAdSeenTime(), count,
                      IsAdShowable(config, progression, now - accumulation.LastAdSeenTime(), count));
              })
        .Where([](const Accumulation& accumulation) { return accumulation.DoShow(); })
        .Select([](const Accumulation&) { return true; });
}

void InterstitialController::Initialize() {
    // Counts the ads seen since start-up; the first ad is always an interstitial.
    auto seenCount = AdsSeen().Scan(0, [](int count, ::Rx::Unit) { return count + 1; });
    auto interstitialOrRewarded =
        Common::RxExtensions::CombineLatestToTuple(seenCount, _adParametersConfigStream)
            .Select([](const std::tuple<int, AdParametersConfig>& latest) {
                const int frequency = std::get<1>(latest).interstitialConfig.rewardedFrequency;
                const int seen = std::get<0>(latest);
                // With a rewardedFrequency of 3, the choice is rewarded after 2, 5 and 8 seen ads,
                // which makes every third ad a rewarded one. A frequency of 0 or less turns this
                // off, and testing it first avoids a modulo by zero.
                return !(frequency > 0 && seen % frequency == frequency - 1);
            })
            .StartWith(true);

    // An accepted ask drives the choice; the ad type and the rewarded readiness are only read at
    // that moment. A video becoming ready later therefore shows nothing by itself.
    auto choice = Common::RxExtensions::WithLatestFromToTupleFlat(
        Common::RxExtensions::WithLatestFromToTuple(CreateInterstitialDoShowStream(), interstitialOrRewarded),
        _rewardedReadyStream);

    std::shared_ptr<DoShowInterstitialStream> doShow = _doShowInterstitialStream;
    std::shared_ptr<IRewardedWantToShowStream> rewarded = _rewardedWantToShowStream;
    _disposable->Add(choice.Subscribe([doShow, rewarded](const std::tuple<bool, bool, bool>& decision) {
        const auto& [shown, interstitial, rewardedReady] = decision;
        (void)shown;
        // Falls back to an interstitial when the rewarded turn has come but no video can be
        // offered, so an accepted ask is never lost here.
        if (interstitial || !rewardedReady) {
            doShow->OnNext(::Rx::Unit{});
            return;
        }
        // The override flag with an amount of 0 replaces the configured bonus, so the video pays
        // no credits. The source name lets AdsSeen recognise its end, which resets the pacing and
        // advances the seen count.
        rewarded->Show(RewardedAdSourceType{FakeInterstitial, false, true, 0});
    }));
}

}  // namespace Ads
