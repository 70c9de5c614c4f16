#pragma once

#include "framework/Notifications/ILocalNotificationPlugin.h"
#include "framework/Notifications/LocalNotificationSchedule.h"
#include "rx/Observable.h"

#include <memory>
#include <optional>
#include <span>

namespace Notifications {

// Registers and cancels the local notifications through the platform's plugin, remembering the
// ids registered (preference "LocalNotificationSent", each id followed by a comma) so that the
// next scheduling can cancel them first, even after a restart.
class NotificationService {
public:
    static constexpr const char* PlayerPrefsSaveKey = "LocalNotificationSent";
    // The phone's native plugin class; the desktop's stand-in keeps the name for its log lines.
    static constexpr const char* LocalNotificationClass =
        "com.velmorastudio.notifications.LocalNotificationPlugin";

    NotificationService() = delete;

    // The plugin from now on; none: an in-memory one that keeps the schedule for this run only.
    static void SetPlugin(std::shared_ptr<ILocalNotificationPlugin> plugin);
    static ILocalNotificationPlugin& Plugin();

    // Cancels everything registered before, then registers each schedule in order and the daily
    // notification if any. A failing cancel stops the scheduling (logged); the key stays, so the
    // next scheduling cancels those ids again.
    static void RegisterLocalNotification(
        std::span<const LocalNotificationSchedule> notificationsConfig,
        const std::optional<LocalNotificationSchedule>& dailyRewardNotidication);
    // Registers one and records its id; a failure is logged and the id is not recorded.
    static void RegisterLocalNotification(const LocalNotificationSchedule& notification);
    // Cancels every recorded id and forgets them; fails, keeping the key, on the first failing cancel.
    static Engine::Result<void> ClearLocalNotifications();

    // Notifications are always allowed here: true once.
    static ::Rx::Observable<bool> NotificationEnabledStream();
    // The permission popup is never needed here: false once.
    static ::Rx::Observable<bool> ShouldShowNotificationPopup();
    // The platform asks for the permission itself; nothing to do.
    static void AskForNotification();
};

}  // namespace Notifications
