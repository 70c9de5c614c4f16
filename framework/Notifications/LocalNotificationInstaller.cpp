/*
 * Binds the controller as a single instance, and NonLazy has it created although nothing asks for
 * it.
 */
#include "framework/Notifications/LocalNotificationInstaller.h"

#include "di/Container.h"
#include "framework/Notifications/LocalNotificationController.h"

namespace Notifications {

void LocalNotificationInstaller::InstallBindings(Di::Container& container) {
    container.Bind<LocalNotificationController>().AsSingle().NonLazy();
}

}  // namespace Notifications
