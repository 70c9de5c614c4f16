#pragma once

#include "framework/Firebase/Analytics/IFirebaseAnalyticsBridge.h"

#include <memory>
#include <string_view>

namespace Firebase::Analytics {

// Chooses the analytics bridge of the platform the game runs on. Only the desktop bridge exists
// so far; the device bridge comes with the phone builds.
class FirebaseBridgeBuilder {
public:
    FirebaseBridgeBuilder() = delete;

    // The name of the long-lived object the native plugin addresses its messages to.
    static constexpr std::string_view HostObjectName = "FirebaseAnalyticsPlugin";
    // The native plugin class the device bridge calls.
    static constexpr std::string_view FirebaseAnalyticsClassName =
        "com.velmorastudio.firebase.analytics.FirebasePlugin";

    static std::unique_ptr<IFirebaseAnalyticsBridge> Build();
};

}  // namespace Firebase::Analytics
