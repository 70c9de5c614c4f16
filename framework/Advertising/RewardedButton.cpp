/*
 * Turns clicks into requests for a rewarded video and their outcomes into values for the caller.
 * Both public observables share one path, which needs the streams stored by Init and reads them
 * when the method is called, not when the click comes.
 */
#include "framework/Advertising/RewardedButton.h"

#include "engine/core/Log.h"
#include "framework/Advertising/RewardedRequestWait.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "rx/operators/Creation.h"

namespace Ads {

void RewardedButton::Init(std::shared_ptr<IRewardedWantToShowStream> requests,
                          std::shared_ptr<IRewardedEndedStream> ended,
                          std::shared_ptr<Common::IRaycastBlocker> viewManager) {
    _requests = std::move(requests);
    _ended = std::move(ended);
    _viewManager = std::move(viewManager);
}

::Rx::Observable<bool> RewardedButton::OnPostRewardClickAsObservable(int amount) {
    if (!_requests || !_ended) {
        // Clicks that asked for nothing must not look like videos that did not pay.
        Engine::Log::Error("RewardedButton: used before its injection, its clicks are ignored");
        return ::Rx::Never<bool>();
    }
    const RewardedAdSourceType request{_source, false, true, amount};
    // Nothing is shared between subscriptions: each runs this chain itself and makes its own
    // request per click.
    return Common::UI::ClicksOf(*this).SelectSwitch(
        [requests = _requests, ended = _ended, viewManager = _viewManager, request](::Rx::Unit) {
            return AskRewardedAndWait(requests, ended, viewManager, request)
                .Select([](const AdRewardData& outcome) { return outcome.hasReward; });
        });
}

::Rx::Observable<::Rx::Unit> RewardedButton::OnClickAsObservable() {
    // The amount of 0 overrides the configured bonus, and dropping the flag lets unpaid outcomes
    // through as well.
    return OnPostRewardClickAsObservable(0).AsUnit();
}

}  // namespace Ads
