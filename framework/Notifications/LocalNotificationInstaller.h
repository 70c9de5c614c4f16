#pragma once

#include "di/Installer.h"

namespace Notifications {

// The game scene's local notifications: LocalNotificationController, created with the scene.
class LocalNotificationInstaller : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Notifications
