/*
 * Fills in a desktop service for each interface that has no binding yet, then binds the start-up
 * controller as a single instance.
 */
#include "framework/Analytics/StartupAnalyticsInstaller.h"

#include "di/Container.h"
#include "framework/Analytics/DesktopAttributionSdk.h"
#include "framework/Analytics/DesktopCrashReporter.h"
#include "framework/Analytics/IInternetReachability.h"
#include "framework/Analytics/StartupAnalyticsEventsController.h"

namespace Analytics {

void StartupAnalyticsInstaller::BindDesktopServices(Di::Container& container) {
    // Each service is checked separately, so a platform that binds only its own crash reporter
    // still gets the other two from here. Its bindings must be in place before this runs.
    if (!container.HasBinding<IAttributionSdk>())
        container.BindInterfacesAndSelfTo<DesktopAttributionSdk, IAttributionSdk>().AsSingle();
    if (!container.HasBinding<ICrashReporter>())
        container.BindInterfacesAndSelfTo<DesktopCrashReporter, ICrashReporter>().AsSingle();
    if (!container.HasBinding<IInternetReachability>())
        container.BindInterfacesAndSelfTo<DesktopInternetReachability, IInternetReachability>().AsSingle();
}

void StartupAnalyticsInstaller::InstallBindings(Di::Container& container) {
    BindDesktopServices(container);
    // Created at once because the controller works through its subscriptions, not by being
    // requested.
    container.BindInterfacesAndSelfTo<StartupAnalyticsEventsController>().AsSingle().NonLazy();
}

}  // namespace Analytics
