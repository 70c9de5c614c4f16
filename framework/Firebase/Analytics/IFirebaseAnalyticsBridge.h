#pragma once

#include "framework/Firebase/Analytics/FirebaseParameter.h"

#include <optional>
#include <span>
#include <string_view>

namespace Firebase::Analytics {

// Where analytics calls go: the native plugin on a device, the log on the desktop.
class IFirebaseAnalyticsBridge {
public:
    virtual ~IFirebaseAnalyticsBridge() = default;

    // An absent value is a property the caller had no value for.
    virtual void SetUserProperty(std::string_view key, std::optional<std::string_view> value) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void LogEvent(std::string_view name, std::span<const FirebaseParameterPtr> parameters) = 0;
};

}  // namespace Firebase::Analytics
