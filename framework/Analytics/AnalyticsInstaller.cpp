/*
 * Binds fallback services first, skipping those already bound, then a single events controller
 * that is created without waiting for a request.
 */
#include "framework/Analytics/AnalyticsInstaller.h"

#include "di/Container.h"
#include "framework/Analytics/AnalyticsEventsController.h"
#include "framework/Analytics/StartupAnalyticsInstaller.h"

namespace Analytics {

void AnalyticsInstaller::InstallBindings(Di::Container& container) {
    StartupAnalyticsInstaller::BindDesktopServices(container);
    container.BindInterfacesAndSelfTo<AnalyticsEventsController>().AsSingle().NonLazy();
}

}  // namespace Analytics
