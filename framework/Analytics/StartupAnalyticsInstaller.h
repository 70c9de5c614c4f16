#pragma once

#include "di/Installer.h"

namespace Analytics {

// The application context's analytics: the controller that identifies the user, and the desktop
// attribution SDK, crash reporter and internet reachability unless the platform bound its own
// before.
class StartupAnalyticsInstaller : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;

    // Binds the desktop services analytics relies on, each only when nothing answers for it yet.
    static void BindDesktopServices(Di::Container& container);
};

}  // namespace Analytics
