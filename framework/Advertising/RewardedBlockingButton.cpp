/*
 * Puts a rewarded video between the raw clicks and the button's subscribers. Init keeps the
 * injected streams, and GetBaseObservable builds one chain from them that asks for a video on a
 * click and forwards the click only if the outcome has a reward.
 */
#include "framework/Advertising/RewardedBlockingButton.h"

#include "engine/core/Log.h"
#include "framework/Advertising/RewardedRequestWait.h"
#include "rx/operators/Creation.h"

namespace Ads {

// A copy listens to its own clicks: its shared stream is built anew.
RewardedBlockingButton::RewardedBlockingButton(const RewardedBlockingButton& other)
    : Common::UI::AnimationPreClickButton(other),
      _source(other._source),
      _requests(other._requests),
      _ended(other._ended),
      _viewManager(other._viewManager) {}

void RewardedBlockingButton::Init(std::shared_ptr<IRewardedWantToShowStream> requests,
                                  std::shared_ptr<IRewardedEndedStream> ended,
                                  std::shared_ptr<Common::IRaycastBlocker> viewManager) {
    _requests = std::move(requests);
    _ended = std::move(ended);
    _viewManager = std::move(viewManager);
}

::Rx::Observable<::Rx::Unit> RewardedBlockingButton::GetBaseObservable() {
    if (_paidClicks)
        return _paidClicks;
    if (!_requests || !_ended) {
        // Without the video streams no click can be paid for: none passes.
        Engine::Log::Error("RewardedBlockingButton: used before its injection, its clicks are ignored");
        // Not kept in `_paidClicks`: a call made after Init builds the real chain, while whoever
        // subscribed to this one stays silent.
        return ::Rx::Never<::Rx::Unit>();
    }
    // Copied into the chain on first use, so a later SetSource does not reach it. The amount of 0
    // overrides the configured bonus, so the click itself is the whole reward.
    const RewardedAdSourceType request{_source, false, true, 0};
    _paidClicks = Common::UI::ClicksOf(*this)
                      .SelectSwitch([requests = _requests, ended = _ended, viewManager = _viewManager,
                                     request](::Rx::Unit) {
                          return AskRewardedAndWait(requests, ended, viewManager, request)
                              .Where([](const AdRewardData& outcome) { return outcome.hasReward; })
                              .AsUnit();
                      })
                      .Share();
    return _paidClicks;
}

}  // namespace Ads
