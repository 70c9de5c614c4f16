/*
 * Turns the arcade score stream into at most one banner per game. Init must run before Initialize,
 * which subscribes with the stored streams and leaves the subscription to the controller's
 * disposables.
 */
#include "game/Scene/BestScoreNotificationController.h"

#include "framework/Localization/LocalizationManager.h"
#include "rx/Observable.h"

void BestScoreNotificationController::Init(
    std::shared_ptr<IArcadeScoreStream> score,
    std::shared_ptr<InGameNotification::IInGameNotificationStream> notifications) {
    _score = std::move(score);
    _notifications = std::move(notifications);
}

void BestScoreNotificationController::Initialize() {
    _disposable->Add(Rx::AsObservable(_score).Subscribe([this](const ScoreData& score) {
        // A game begins: the first value, and each reset after a lost level.
        if (score.Current() == 0) {
            _bestAtStart = score.Best();
            _told = false;
            return;
        }
        // With a best of 50 at the start, 50 stays silent, 51 tells, and 52 is silent again.
        if (_told || _bestAtStart <= 0 || score.Current() <= _bestAtStart)
            return;
        _told = true;
        _notifications->ShowNotification(
            Localization::LocalizationManager::Instance().GetTranslationFormat(TextTerm, score.Current()),
            _trophy, true);
    }));
}
