/*
 * Links the rating decision to the popup queue and to the prompt's history. A due prompt queues
 * the popup, its appearance on screen records the current level, and a button press records the
 * answer. The three subscriptions capture this controller and are kept in its disposable.
 */
#include "framework/Rating/RatingPopupController.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "rx/operators/Combine.h"

#include <vector>

namespace Rating {

void RatingPopupController::Init(
    std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream,
    std::shared_ptr<IPresentRatingPopup> presentRatingPopup,
    std::shared_ptr<Popups::IPresentingPopupStream> presentingPopupStream,
    std::shared_ptr<Popups::IPopupWaitingQueueStream> waitingQueue,
    Di::Id<"RatePopupButtons", Common::UI::ButtonList> buttons,
    Di::Id<"RatePopupDataId", Popups::PopupData> popupData) {
    _levelInitialized = std::move(levelInitializedStream);
    _presentRatingPopup = std::move(presentRatingPopup);
    _presenting = std::move(presentingPopupStream);
    _waitingQueue = std::move(waitingQueue);
    _buttons = *buttons;
    _popupData = *popupData;
}

void RatingPopupController::Initialize() {
    _disposable->Add(_presentRatingPopup->Subscribe([this](::Rx::Unit) { _waitingQueue->Add(_popupData); }));

    // Empty button slots are skipped, and with no buttons left there is nothing to merge or
    // subscribe to.
    std::vector<::Rx::Observable<::Rx::Unit>> clicks;
    for (const auto& button : _buttons)
        if (button)
            clicks.push_back(button->OnClick());
    if (!clicks.empty())
        _disposable->Add(::Rx::Merge(std::move(clicks)).Subscribe([this](::Rx::Unit) {
            _presentRatingPopup->Rate();
            // Removes a copy still waiting, so that it cannot appear after the answer. The one on
            // screen may have left the queue already, hence the ignored result.
            _waitingQueue->Consume(_popupData);
        }));

    // The presenting stream carries the popups of other features too; equality singles out this
    // one, even if its priority or action differs.
    auto shown = ::Rx::AsObservable(_presenting).Where([this](const Popups::PopupData& data) {
        return data == _popupData;
    });
    // The popup's appearance is the trigger and the level is only sampled, so starting a level
    // records nothing by itself.
    _disposable->Add(Common::RxExtensions::WithLatestFromSelectRight(shown, _levelInitialized)
                         .Subscribe([this](const Common::LevelDesign::LevelStartData& level) {
                             _presentRatingPopup->Showing(level.LevelIndex());
                         }));
}

}  // namespace Rating
