#include "framework/InGameNotification/InGameNotificationController.h"

#include "rx/Observable.h"

namespace InGameNotification {

void InGameNotificationController::Init(std::shared_ptr<IInGameNotificationStream> notifications,
                                        std::shared_ptr<IInGameNotificationShowingStream> showing,
                                        std::shared_ptr<View::InGameNotificationPanel> panel) {
    _notifications = std::move(notifications);
    _showing = std::move(showing);
    _panel = std::move(panel);
}

void InGameNotificationController::Initialize() {
    _freeSlots = 1;
    _subscriptions.Add(::Rx::AsObservable(_showing).Subscribe([this](bool isShowing) {
        if (isShowing)
            return;
        ++_freeSlots;
        ShowPaired();
    }));
    _subscriptions.Add(
        ::Rx::AsObservable(_notifications).Subscribe([this](const InGameNotificationData& data) {
            _waiting.push_back(data);
            ShowPaired();
        }));
}

void InGameNotificationController::ShowPaired() {
    while (_freeSlots > 0 && !_waiting.empty()) {
        --_freeSlots;
        InGameNotificationData next = std::move(_waiting.front());
        _waiting.pop_front();
        _panel->SetInfo(next);
    }
}

void InGameNotificationController::Dispose() {
    _subscriptions.Dispose();
    _waiting.clear();
}

}  // namespace InGameNotification
