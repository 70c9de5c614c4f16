#pragma once

#include "framework/Firebase/Analytics/FirebaseEvent.h"
#include "framework/Firebase/Analytics/IFirebaseAnalyticsBridge.h"
#include "framework/Firebase/Analytics/IFirebaseAnalyticsObserver.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Firebase::Analytics {

// The analytics service: user properties, the user id and events, forwarded to the platform's
// bridge. Use it from the main thread.
class FirebaseAnalytics {
public:
    // The process-wide service, created on first use over the platform's bridge.
    static FirebaseAnalytics& Instance();
    // Replaces the process-wide service by one over `bridge` (the platform's when null), e.g. so
    // that a test records what the game sends. References to the old service become invalid;
    // its observers carry over to the new one.
    static void ResetInstance(std::unique_ptr<IFirebaseAnalyticsBridge> bridge = nullptr);

    explicit FirebaseAnalytics(std::unique_ptr<IFirebaseAnalyticsBridge> bridge);

    void SetUserProperty(std::string_view key, std::optional<std::string_view> value);
    void SetUserId(std::string_view userId);
    void LogEvent(const FirebaseEvent& event);
    // The version of the running build, which the service attaches to everything it sends (the
    // mobile services collect it themselves). Not an event of the run: observers are not told.
    void SetAppVersion(std::string_view version) { _appVersion = version; }
    const std::string& AppVersion() const { return _appVersion; }

    // `observer` hears every property and event sent from now on, until removed; it must be
    // removed before it is destroyed.
    void AddObserver(IFirebaseAnalyticsObserver& observer);
    void RemoveObserver(IFirebaseAnalyticsObserver& observer);

private:
    std::unique_ptr<IFirebaseAnalyticsBridge> _bridge;
    std::vector<IFirebaseAnalyticsObserver*> _observers;
    std::string _appVersion;
};

}  // namespace Firebase::Analytics
