/*
 * Runs the bonus from offer to grant with two independent subscriptions. The first turns an
 * available bonus into a queued popup; the second waits for that popup to be presented and reports
 * the bonus as obtained.
 */
#include "framework/DailyBonus/DailyBonusController.h"

#include "framework/DailyBonus/DailyBonusStreams.h"

namespace DailyBonus {

void DailyBonusController::Init(std::shared_ptr<IDailyBonusObtained> obtained,
                                std::shared_ptr<IDailyBonusAvailable> available,
                                std::shared_ptr<Popups::IPopupWaitingQueueStream> waitingQueue,
                                std::shared_ptr<Popups::IPresentingPopupStream> presenting,
                                std::shared_ptr<Ads::IRewardedWantToShowStream> rewardedWantToShow,
                                std::shared_ptr<Ads::IRewardedEndedStream> rewardedEnded,
                                Di::Id<"DailyBonusPopupData", Popups::PopupData> popupData,
                                Di::Optional<Engine::IWallClock> clock) {
    _obtained = std::move(obtained);
    _available = std::move(available);
    _waitingQueue = std::move(waitingQueue);
    _presenting = std::move(presenting);
    _rewardedWantToShow = std::move(rewardedWantToShow);
    _rewardedEnded = std::move(rewardedEnded);
    // The popup is copied by value and the pointer is dereferenced unchecked, so the binding must
    // exist.
    _popupData = *popupData.Get();
    _clock = ClockOrSystem(std::move(clock));
}

void DailyBonusController::Initialize() {
    // The handlers capture these local copies rather than this, so they hold what they need and
    // never touch the controller's fields.
    std::shared_ptr<Popups::IPopupWaitingQueueStream> queue = _waitingQueue;
    const Popups::PopupData popup = _popupData;
    _disposable->Add(::Rx::AsObservable(_available)
                         .Where([](const DailyBonusAvailableData& data) { return data.available; })
                         .Subscribe([queue, popup](const DailyBonusAvailableData&) { queue->Add(popup); }));
    std::shared_ptr<IDailyBonusObtained> obtained = _obtained;
    std::shared_ptr<const Engine::IWallClock> clock = _clock;
    // Queueing grants nothing: a popup that never reaches the screen leaves the bonus unclaimed.
    // Equality filters out the other popups, and the clock is read at presentation, so time spent
    // in the queue is not counted.
    _disposable->Add(
        ::Rx::AsObservable(_presenting)
            .Where([popup](const Popups::PopupData& shown) { return shown == popup; })
            .Subscribe([obtained, clock](const Popups::PopupData&) { obtained->Obtained(clock->Now()); }));
}

}  // namespace DailyBonus
