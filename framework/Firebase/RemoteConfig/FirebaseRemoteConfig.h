#pragma once

#include "framework/Firebase/RemoteConfig/IFirebaseRemoteConfigBridge.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Firebase::RemoteConfig {

// The remote configuration service: defaults, fetches, activation and typed getters, forwarded to
// the platform's bridge. Values become visible to the getters only once ActivateFetched() is
// called after a successful fetch. Use it from the main thread.
class FirebaseRemoteConfig {
public:
    using FetchHandler = IFirebaseRemoteConfigBridge::FetchHandler;

    // The process-wide service, created on first use over the platform's bridge.
    static std::shared_ptr<FirebaseRemoteConfig> Instance();
    // Replaces the process-wide service by a fresh one over `bridge` (the platform's when null):
    // tests start from a clean service this way. Holders of the old one keep it alive.
    static void ResetInstance(std::unique_ptr<IFirebaseRemoteConfigBridge> bridge = nullptr);

    explicit FirebaseRemoteConfig(std::unique_ptr<IFirebaseRemoteConfigBridge> bridge);

    // Only the first call reaches the bridge.
    void Configure(bool isDebug);
    bool ActivateFetched();
    void Fetch(std::int64_t cacheExpirationSeconds, FetchHandler handler);
    void Fetch(FetchHandler handler);

    bool GetBool(std::string_view key);
    std::vector<std::uint8_t> GetByteArray(std::string_view key);
    double GetDouble(std::string_view key);
    std::int64_t GetLong(std::string_view key);
    // GetLong, clamped to the int range (with a warning) rather than wrapped.
    int GetInt(std::string_view key);
    std::string GetString(std::string_view key);

    void SetDefaults(RemoteConfigDefaults defaults);

    bool IsConfigured() const { return _isConfigured; }

private:
    std::unique_ptr<IFirebaseRemoteConfigBridge> _bridge;
    bool _isConfigured = false;
};

}  // namespace Firebase::RemoteConfig
