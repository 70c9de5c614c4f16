#pragma once

#include "di/Installer.h"

namespace Analytics {

// The game scene's analytics: the events controller, created with the scene. It needs the
// attribution SDK, the crash reporter and the internet reachability, which StartupAnalyticsInstaller
// provides from the application context; a scene installed without them gets the desktop ones.
class AnalyticsInstaller : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Analytics
