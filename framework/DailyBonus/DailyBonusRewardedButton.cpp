/*
 * Turns a click into a rewarded ad request worth the latest granted bonus, and emits once that
 * request is answered. Injection starts recording grants into a shared slot, and the click stream,
 * built on first use, reads the slot at each click.
 */
#include "framework/DailyBonus/DailyBonusRewardedButton.h"

#include "engine/core/Log.h"
#include "framework/Advertising/RewardedRequestWait.h"
#include "rx/operators/Creation.h"

namespace DailyBonus {

// A copy listens to its own clicks and keeps its own latest grant.
DailyBonusRewardedButton::DailyBonusRewardedButton(const DailyBonusRewardedButton& other)
    : Common::UI::AnimationPreClickButton(other), _source(other._source) {}

DailyBonusRewardedButton::~DailyBonusRewardedButton() {
    _latestSubscription.Dispose();
}

void DailyBonusRewardedButton::Init(std::shared_ptr<IDailyBonusObtained> obtained,
                                    std::shared_ptr<Ads::IRewardedWantToShowStream> requests,
                                    std::shared_ptr<Ads::IRewardedEndedStream> ended) {
    _obtained = std::move(obtained);
    _requests = std::move(requests);
    _ended = std::move(ended);
    // A second injection drops the earlier subscription, so only one source fills the slot.
    _latestSubscription.Dispose();
    _latestSubscription = ::Rx::AsObservable(_obtained).Subscribe(
        [latest = _latest](const DailyBonusObtainedData& grant) { *latest = grant; });
}

::Rx::Observable<::Rx::Unit> DailyBonusRewardedButton::GetBaseObservable() {
    // Built once and then reused, so all callers share the same stream. The fallback below is not
    // stored, so a call after injection still builds the real one.
    if (_answered)
        return _answered;
    if (!_requests || !_ended) {
        Engine::Log::Error("DailyBonusRewardedButton: used before its injection, its clicks are ignored");
        return ::Rx::Never<::Rx::Unit>();
    }
    // Clicks before the first grant are dropped, which also makes the dereference of the slot
    // below valid. A new click switches away from the earlier wait, and sharing keeps one click
    // from sending a request per subscriber.
    _answered = Common::UI::ClicksOf(*this)
                    .Where([latest = _latest](::Rx::Unit) { return latest->has_value(); })
                    .SelectSwitch([requests = _requests, ended = _ended, latest = _latest,
                                   source = _source](::Rx::Unit) {
                        // The amount is read at the click, so a grant of 20 after one of 10 makes
                        // the next request ask for 20.
                        const Ads::RewardedAdSourceType request{source, false, true, (*latest)->bonusAmount};
                        return Ads::AskRewardedAndWait(requests, ended, nullptr, request).AsUnit();
                    })
                    .Share();
    return _answered;
}

}  // namespace DailyBonus
