/*
 * Runs the rewarded view from request to exit. Each request of the simple flow is turned into one
 * boolean, true for a reward, by racing the quit button against the outcome and its ending. That
 * boolean is then paired with the latest view change to choose the view to show. Init only stores
 * the collaborators; Initialize builds the chain and hands its subscription to _disposable.
 */
#include "framework/Advertising/RewardedViewController.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/ViewManager/ViewManager.h"
#include "rx/operators/Creation.h"
#include "rx/operators/Time.h"

#include <tuple>

namespace Ads {

void RewardedViewController::Init(std::shared_ptr<IWantToShowRewardedStream> requests,
                                  std::shared_ptr<IRewardedEndedStream> ended,
                                  std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream,
                                  std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
                                  std::shared_ptr<::ViewManager::ViewManager> viewManager,
                                  Di::OptionalId<"RewardedWon", Common::UI::IButton> wonButton,
                                  Di::OptionalId<"RewardedWon", Common::AnimationData> wonAnimation,
                                  Di::Id<"RewardedWon", bool> wonBack, Di::Id<"RewardedWon", int> wonView,
                                  Di::OptionalId<"RewardedCancel", Common::UI::IButton> cancelButton,
                                  Di::OptionalId<"RewardedCancel", Common::AnimationData> cancelAnimation,
                                  Di::Id<"RewardedCancel", bool> cancelBack,
                                  Di::Id<"RewardedCancel", int> cancelView,
                                  Di::OptionalId<"RewardedQuit", Common::UI::IButton> quitButton) {
    _requests = std::move(requests);
    _ended = std::move(ended);
    _userLoggedStream = std::move(userLoggedStream);
    _viewChangedStream = std::move(viewChangedStream);
    _viewManager = std::move(viewManager);
    // Buttons and animations are optional and may be null in an Ending; Finish copes with each
    // combination.
    _won = Ending{wonButton.Get(), wonAnimation.Get(), *wonBack, *wonView};
    _cancel = Ending{cancelButton.Get(), cancelAnimation.Get(), *cancelBack, *cancelView};
    _quitButton = quitButton.Get();
}

::Rx::Observable<bool> RewardedViewController::Finish(const Ending& ending, bool result) {
    // Deferred so that the animation starts on subscription, not when the observable is built.
    // With a button, its click alone ends the wait, even while the animation still plays. Without
    // one, the animation is polled at every update until it stops.
    return ::Rx::Defer([ending, result] {
        if (ending.animation)
            ending.animation->Play();
        ::Rx::Observable<::Rx::Unit> done = ending.button
                                                ? ending.button->OnClick()
                                                : ::Rx::EveryUpdate()
                                                      .Where([animation = ending.animation](std::int64_t) {
                                                          // No animation counts as finished, so an ending with
                                                          // neither button nor animation completes at the
                                                          // first update.
                                                          return !animation || !animation->IsPlaying();
                                                      })
                                                      .AsUnit();
        return done.Take(1).Select([result](::Rx::Unit) { return result; });
    });
}

void RewardedViewController::Initialize() {
    // The endings are copied into the lambdas, so the chain does not reach back into this object
    // for them.
    const Ending won = _won;
    const Ending cancel = _cancel;
    ::Rx::Observable<bool> quit =
        _quitButton ? _quitButton->OnClick().Select([](::Rx::Unit) { return false; }) : ::Rx::Never<bool>();
    // Only the outcome goes on from here; the logged user is not passed to the selector below.
    auto outcomes = Common::RxExtensions::WithLatestFromSelectLeft(_ended, _userLoggedStream);
    auto results = ::Rx::AsObservable(_requests)
                       .Where([](const RewardedAdSourceType& request) { return request.simpleFlow; })
                       .SelectSwitch([quit, outcomes, won, cancel](const RewardedAdSourceType&) {
                           auto finished =
                               outcomes.Take(1).SelectSwitch([won, cancel](const AdRewardData& outcome) {
                                   return outcome.hasReward ? Finish(won, true) : Finish(cancel, false);
                               });
                           // The first of the two wins and the other is dropped. Quit gives false,
                           // so leaving early takes the cancel destination without playing the
                           // cancel animation, even when a won ending was already under way.
                           return quit.Merge(finished).Take(1);
                       });
    std::shared_ptr<::ViewManager::ViewManager> viewManager = _viewManager;
    _disposable->Add(Common::RxExtensions::WithLatestFromToTuple(results, _viewChangedStream)
                         .Subscribe([viewManager, won,
                                     cancel](const std::tuple<bool, ::ViewManager::ViewChangeData>& last) {
                             const auto& [rewarded, change] = last;
                             const Ending& ending = rewarded ? won : cancel;
                             // With goBack set and a last change whose viewOut is 4, view 4 is
                             // shown and targetView is ignored; with goBack clear and targetView
                             // 7, view 7 is shown wherever the player came from.
                             const int target = ending.goBack ? change.viewOut : ending.targetView;
                             if (viewManager)
                                 viewManager->AskShowView(target, ::ViewManager::Action::Auto);
                         }));
}

}  // namespace Ads
