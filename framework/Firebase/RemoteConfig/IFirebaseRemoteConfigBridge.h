#pragma once

#include "framework/Firebase/RemoteConfig/ConfigValue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Firebase::RemoteConfig {

// Where remote-configuration calls go: the native plugin on a device, a simulation (or a real
// HTTP fetch) on the desktop.
class IFirebaseRemoteConfigBridge {
public:
    // Receives the outcome of a fetch: true when new values were fetched.
    using FetchHandler = std::function<void(bool success)>;

    virtual ~IFirebaseRemoteConfigBridge() = default;

    virtual void Configure(bool isDebug) = 0;
    // Makes the last fetched values visible to the getters.
    virtual bool ActivateFetched() = 0;
    // Fetches unless the values fetched last are younger than `cacheExpirationSeconds`.
    virtual void Fetch(std::int64_t cacheExpirationSeconds, FetchHandler handler) = 0;
    virtual void Fetch(FetchHandler handler) = 0;

    virtual bool GetBool(std::string_view key) = 0;
    virtual std::vector<std::uint8_t> GetByteArray(std::string_view key) = 0;
    virtual double GetDouble(std::string_view key) = 0;
    virtual std::int64_t GetLong(std::string_view key) = 0;
    virtual std::string GetString(std::string_view key) = 0;

    // Replaces the registered defaults.
    virtual void SetDefaults(RemoteConfigDefaults defaults) = 0;
};

}  // namespace Firebase::RemoteConfig
