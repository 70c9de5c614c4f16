/*
 * Init wires the whole stream once: a request waits out a random frame delay, then `answer` waits
 * for a click and turns it into an AdRewardData. The outer SelectSwitch drops an earlier request
 * in either phase when a new one comes.
 */
#include "game/Flow/Ads/EditorRewardedEndedStream.h"

#include "engine/core/Random.h"
#include "rx/Observable.h"

namespace Ads {

void EditorRewardedEndedStream::Init(std::shared_ptr<IWantToShowRewardedStream> wantToShow,
                                     Di::Id<"RewardedYes", Common::UI::IButton> rewardedYes,
                                     Di::Id<"RewardedNo", Common::UI::IButton> rewardedNo,
                                     Di::Optional<IRewardedPlaceholder> placeholder) {
    std::shared_ptr<Common::UI::IButton> yes = rewardedYes.Get();
    std::shared_ptr<Common::UI::IButton> no = rewardedNo.Get();
    std::shared_ptr<IRewardedPlaceholder> shown = placeholder.Get();
    auto answer = [yes, no, shown](const RewardedAdSourceType& request) {
        if (shown)
            shown->SetVisible(true);
        // Without the advertising parameters a request that does not override grants nothing.
        const std::int32_t amount = request.shouldOverrideAmount ? request.overrideAmount : 0;
        // Take(1) ends the wait at the first click on either button, so one request yields at most
        // one outcome.
        return yes->OnClick()
            .Select([](::Rx::Unit) { return true; })
            .Merge(no->OnClick().Select([](::Rx::Unit) { return false; }))
            .Take(1)
            .Select([request, amount, shown](bool rewarded) {
                if (shown)
                    shown->SetVisible(false);
                // With an override of 50, yes reports 50 and no reports 0.
                return AdRewardData{rewarded, false, true, request, rewarded ? amount : 0};
            });
    };
    SetObservable(::Rx::AsObservable(wantToShow).SelectSwitch([answer](const RewardedAdSourceType& request) {
        const int frames = Engine::Random::Shared().Range(0, MaxDelayFrames + 1);
        // The buttons are subscribed only after the delay, so earlier clicks do not answer the
        // request.
        return ::Rx::Return(request).DelayFrame(frames).SelectSwitch(answer);
    }));
}

}  // namespace Ads
