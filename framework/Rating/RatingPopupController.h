#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/UI/IButton.h"
#include "framework/Popups/IPopupStreams.h"
#include "framework/Popups/PopupData.h"
#include "framework/Rating/PresentRatingPopup.h"

#include <memory>

namespace Rating {

// Queues the rating popup whenever the prompt is due, records each time it is on screen (at the
// level being played) and records the answer when any of its buttons is pressed.
class RatingPopupController : public Common::Rx::BaseController {
public:
    static constexpr const char* RatePopupDataId = "RatePopupDataId";
    // The popup's answer buttons, every one of them final.
    static constexpr const char* ButtonsId = "RatePopupButtons";

    void Initialize() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream,
              std::shared_ptr<IPresentRatingPopup> presentRatingPopup,
              std::shared_ptr<Popups::IPresentingPopupStream> presentingPopupStream,
              std::shared_ptr<Popups::IPopupWaitingQueueStream> waitingQueue,
              Di::Id<"RatePopupButtons", Common::UI::ButtonList> buttons,
              Di::Id<"RatePopupDataId", Popups::PopupData> popupData);

    std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> _levelInitialized;
    std::shared_ptr<IPresentRatingPopup> _presentRatingPopup;
    std::shared_ptr<Popups::IPresentingPopupStream> _presenting;
    std::shared_ptr<Popups::IPopupWaitingQueueStream> _waitingQueue;
    Common::UI::ButtonList _buttons;
    Popups::PopupData _popupData;
};

}  // namespace Rating
