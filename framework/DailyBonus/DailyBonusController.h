/*
 * Links the bonus streams to the popup streams, so that showing the popup is what triggers the
 * grant. The container fills the controller through Init, and Initialize then subscribes, storing
 * both subscriptions in the disposable inherited from the base controller.
 */
#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "di/Optional.h"
#include "engine/core/WallClock.h"
#include "framework/Ads/IRewardedEndedStream.h"
#include "framework/Advertising/RewardedRequests.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/DailyBonus/IDailyBonusStreams.h"
#include "framework/Popups/IPopupStreams.h"
#include "framework/Popups/PopupData.h"

#include <memory>

namespace DailyBonus {

// Offers each available bonus through the popup queue, and grants it when its popup reaches the
// screen (the popup that equals the daily-bonus popup, bound under PopupDataId).
class DailyBonusController : public Common::Rx::BaseController {
public:
    // Must stay equal to the literal in Init's Di::Id parameter, which is written out separately;
    // changing only one would bind the popup under an id that Init does not ask for.
    static constexpr const char* PopupDataId = "DailyBonusPopupData";

    // Needs Init to have run, since it uses the injected streams without null checks.
    void Initialize() override;

private:
    // Lets the container's access class call the private Init.
    friend class Di::Access;
    void Init(std::shared_ptr<IDailyBonusObtained> obtained, std::shared_ptr<IDailyBonusAvailable> available,
              std::shared_ptr<Popups::IPopupWaitingQueueStream> waitingQueue,
              std::shared_ptr<Popups::IPresentingPopupStream> presenting,
              std::shared_ptr<Ads::IRewardedWantToShowStream> rewardedWantToShow,
              std::shared_ptr<Ads::IRewardedEndedStream> rewardedEnded,
              Di::Id<"DailyBonusPopupData", Popups::PopupData> popupData,
              Di::Optional<Engine::IWallClock> clock);

    std::shared_ptr<IDailyBonusObtained> _obtained;
    std::shared_ptr<IDailyBonusAvailable> _available;
    std::shared_ptr<Popups::IPopupWaitingQueueStream> _waitingQueue;
    std::shared_ptr<Popups::IPresentingPopupStream> _presenting;
    std::shared_ptr<Ads::IRewardedWantToShowStream> _rewardedWantToShow;
    std::shared_ptr<Ads::IRewardedEndedStream> _rewardedEnded;
    // A value, compared with each presented popup to recognise the bonus one.
    Popups::PopupData _popupData;
    std::shared_ptr<const Engine::IWallClock> _clock;
};

}  // namespace DailyBonus
