#pragma once

#include "di/IInitializable.h"
#include "framework/InGameNotification/IInGameNotificationShowingStream.h"
#include "framework/InGameNotification/IInGameNotificationStream.h"
#include "framework/InGameNotification/View/InGameNotificationPanel.h"
#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"

#include <deque>
#include <memory>

namespace InGameNotification {

// Shows the posted banners one at a time, in the order posted: each post is paired with a "not
// showing" of the panel (the first with the one before any banner), so a banner waits until the
// previous one has gone.
class InGameNotificationController : public Di::IInitializable, public ::Rx::IDisposable {
public:
    void Init(std::shared_ptr<IInGameNotificationStream> notifications,
              std::shared_ptr<IInGameNotificationShowingStream> showing,
              std::shared_ptr<View::InGameNotificationPanel> panel);
    void Initialize() override;
    void Dispose() override;

private:
    void ShowPaired();

    std::shared_ptr<IInGameNotificationStream> _notifications;
    std::shared_ptr<IInGameNotificationShowingStream> _showing;
    std::shared_ptr<View::InGameNotificationPanel> _panel;
    ::Rx::CompositeDisposable _subscriptions;
    std::deque<InGameNotificationData> _waiting;  // posts not yet paired
    int _freeSlots = 0;                           // "not showing" values not yet paired
};

}  // namespace InGameNotification
