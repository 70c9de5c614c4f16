#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Ads/Contracts/IWantToShowRewardedStream.h"
#include "framework/Ads/IRewardedEndedStream.h"
#include "framework/Common/Anim/AnimationData.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/UI/IButton.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/ViewManager/IViewChangedStream.h"

#include <memory>

namespace ViewManager {
class ViewManager;
}  // namespace ViewManager

namespace Ads {

// The flow of the dedicated rewarded view: for each of its requests (a newer one abandons the
// older), the force-quit button leaves at once; otherwise the outcome plays the won or cancel
// animation, waits for its button (or the animation's end), then shows the view left for the
// rewarded one or the configured target.
class RewardedViewController : public Common::Rx::BaseController {
public:
    void Initialize() override;

private:
    friend class Di::Access;
    struct Ending {
        std::shared_ptr<Common::UI::IButton> button;
        std::shared_ptr<Common::AnimationData> animation;
        bool goBack = false;
        int targetView = 0;
    };

    void Init(std::shared_ptr<IWantToShowRewardedStream> requests,
              std::shared_ptr<IRewardedEndedStream> ended,
              std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream,
              std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
              std::shared_ptr<::ViewManager::ViewManager> viewManager,
              Di::OptionalId<"RewardedWon", Common::UI::IButton> wonButton,
              Di::OptionalId<"RewardedWon", Common::AnimationData> wonAnimation,
              Di::Id<"RewardedWon", bool> wonBack, Di::Id<"RewardedWon", int> wonView,
              Di::OptionalId<"RewardedCancel", Common::UI::IButton> cancelButton,
              Di::OptionalId<"RewardedCancel", Common::AnimationData> cancelAnimation,
              Di::Id<"RewardedCancel", bool> cancelBack, Di::Id<"RewardedCancel", int> cancelView,
              Di::OptionalId<"RewardedQuit", Common::UI::IButton> quitButton);

    static ::Rx::Observable<bool> Finish(const Ending& ending, bool result);

    std::shared_ptr<IWantToShowRewardedStream> _requests;
    std::shared_ptr<IRewardedEndedStream> _ended;
    std::shared_ptr<Common::User::IUserLoggedStream> _userLoggedStream;
    std::shared_ptr<::ViewManager::IViewChangedStream> _viewChangedStream;
    std::shared_ptr<::ViewManager::ViewManager> _viewManager;
    Ending _won;
    Ending _cancel;
    std::shared_ptr<Common::UI::IButton> _quitButton;
};

}  // namespace Ads
