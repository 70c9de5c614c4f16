#pragma once

#include "framework/Firebase/Analytics/IFirebaseAnalyticsBridge.h"

namespace Firebase::Analytics {

// Analytics without a device: every property and event becomes an information line of the log,
// which is what the scripted runs and the tests read.
class DesktopFirebaseAnalyticsBridge final : public IFirebaseAnalyticsBridge {
public:
    void SetUserProperty(std::string_view key, std::optional<std::string_view> value) override;
    // The desktop has no user to identify.
    void SetUserId(std::string_view userId) override;
    void LogEvent(std::string_view name, std::span<const FirebaseParameterPtr> parameters) override;
};

}  // namespace Firebase::Analytics
