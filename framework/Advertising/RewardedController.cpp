/*
 * Links view changes, video requests and the user's credits. Init only stores its dependencies;
 * Initialize then makes two subscriptions, both held by `_disposable`. One sends a request when
 * the rewarded view comes in, the other credits outcomes from the ended stream, whichever caller
 * asked for the video.
 */
#include "framework/Advertising/RewardedController.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/Common/User/User.h"

#include <tuple>

namespace Ads {

void RewardedController::Init(std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
                              Di::Id<"RewardedView", int> rewardedView,
                              std::shared_ptr<IRewardedWantToShowStream> wantToShow,
                              std::shared_ptr<IRewardedEndedStream> rewardedEndedStream,
                              std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream) {
    _viewChangedStream = std::move(viewChangedStream);
    _rewardedView = *rewardedView.Get();
    _wantToShow = std::move(wantToShow);
    _rewardedEndedStream = std::move(rewardedEndedStream);
    _userLoggedStream = std::move(userLoggedStream);
}

void RewardedController::Initialize() {
    const int rewardedView = _rewardedView;
    std::shared_ptr<IRewardedWantToShowStream> wantToShow = _wantToShow;
    _disposable->Add(::Rx::AsObservable(_viewChangedStream)
                         .Where([rewardedView](const ::ViewManager::ViewChangeData& change) {
                             return change.viewIn == rewardedView;
                         })
                         .Subscribe([wantToShow](const ::ViewManager::ViewChangeData&) {
                             // No amount of its own: the configured bonus is what this video
                             // grants, and the 0 is ignored.
                             wantToShow->Show(RewardedAdSourceType{RegularSource, true, false, 0});
                         }));

    auto credited = ::Rx::AsObservable(_rewardedEndedStream).Where([](const AdRewardData& outcome) {
        // Both tests matter: a video watched for a RewardedBlockingButton ends with a reward but
        // an amount of 0, and must not reach the user as a payment.
        return outcome.hasReward && outcome.amount > 0;
    });
    // The outcome alone triggers the payment and the user is only sampled; combining the latest of
    // both would pay an old outcome again at the next change of user.
    _disposable->Add(
        Common::RxExtensions::WithLatestFromToTuple(credited, _userLoggedStream)
            .Subscribe([](const std::tuple<AdRewardData, std::shared_ptr<Common::User::User>>& paid) {
                const auto& [outcome, user] = paid;
                if (user)
                    user->VideoRewardReceived(outcome.amount, outcome.source);
            }));
}

}  // namespace Ads
