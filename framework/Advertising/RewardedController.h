#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Ads/IRewardedEndedStream.h"
#include "framework/Advertising/RewardedRequests.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/ViewManager/IViewChangedStream.h"

#include <memory>

namespace Ads {

// Pays for rewarded videos: every watched outcome with credits to grant goes to the logged user
// (which counts it for the cool-down and credits it with the reason RewardedVideo). Entering the
// rewarded view asks for a "Regular" video through that view's flow.
class RewardedController : public Common::Rx::BaseController {
public:
    static constexpr const char* RegularSource = "Regular";

    void Initialize() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
              Di::Id<"RewardedView", int> rewardedView, std::shared_ptr<IRewardedWantToShowStream> wantToShow,
              std::shared_ptr<IRewardedEndedStream> rewardedEndedStream,
              std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream);

    std::shared_ptr<::ViewManager::IViewChangedStream> _viewChangedStream;
    int _rewardedView = -1;
    std::shared_ptr<IRewardedWantToShowStream> _wantToShow;
    std::shared_ptr<IRewardedEndedStream> _rewardedEndedStream;
    std::shared_ptr<Common::User::IUserLoggedStream> _userLoggedStream;
};

}  // namespace Ads
