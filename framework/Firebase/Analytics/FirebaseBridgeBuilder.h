#pragma once

#include "framework/Firebase/Analytics/IFirebaseAnalyticsBridge.h"
#include "framework/Firebase/Analytics/ProductionFirebaseAnalyticsBridge.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Firebase::Analytics {

// Chooses the analytics bridge: the desktop bridge, which logs, unless a service was configured,
// then the production bridge (event log, upload). The device bridge comes with the phone builds.
class FirebaseBridgeBuilder {
public:
    FirebaseBridgeBuilder() = delete;

    // The name of the long-lived object the native plugin addresses its messages to.
    static constexpr std::string_view HostObjectName = "FirebaseAnalyticsPlugin";
    // The native plugin class the device bridge calls.
    static constexpr std::string_view FirebaseAnalyticsClassName =
        "com.velmorastudio.firebase.analytics.FirebasePlugin";

    // Read by Build(), so set it before the service's first use (or reset the service after).
    static void UseService(AnalyticsServiceSettings settings);

    static std::unique_ptr<IFirebaseAnalyticsBridge> Build();
};

}  // namespace Firebase::Analytics
