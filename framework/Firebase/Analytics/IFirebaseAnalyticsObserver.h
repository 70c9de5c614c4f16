#pragma once

#include "framework/Firebase/Analytics/FirebaseParameter.h"

#include <span>
#include <string_view>

namespace Firebase::Analytics {

// Hears what the analytics service sends, as it is sent: a property with its value, an event
// with its parameters in order. Calls nothing the service refuses (an empty key or name, an
// absent value).
class IFirebaseAnalyticsObserver {
public:
    virtual ~IFirebaseAnalyticsObserver() = default;

    virtual void OnUserPropertySet(std::string_view key, std::string_view value) = 0;
    virtual void OnEventLogged(std::string_view name, std::span<const FirebaseParameterPtr> parameters) = 0;
};

}  // namespace Firebase::Analytics
