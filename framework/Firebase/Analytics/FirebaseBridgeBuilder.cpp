/*
 * Keeps the optional service settings for the whole process and picks the analytics bridge from
 * them each time one is built.
 */
#include "framework/Firebase/Analytics/FirebaseBridgeBuilder.h"

#include "framework/Firebase/Analytics/DesktopFirebaseAnalyticsBridge.h"

namespace Firebase::Analytics {
namespace {

std::optional<AnalyticsServiceSettings>& Service() {
    static std::optional<AnalyticsServiceSettings> settings;
    return settings;
}

}  // namespace

void FirebaseBridgeBuilder::UseService(AnalyticsServiceSettings settings) {
    Service() = std::move(settings);
}

std::unique_ptr<IFirebaseAnalyticsBridge> FirebaseBridgeBuilder::Build() {
    // The settings are passed on without being moved out, so a later Build() still finds them.
    if (Service())
        return std::make_unique<ProductionFirebaseAnalyticsBridge>(*Service());
    return std::make_unique<DesktopFirebaseAnalyticsBridge>();
}

}  // namespace Firebase::Analytics
