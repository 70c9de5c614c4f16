#pragma once

#include "engine/platform/HttpFetch.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfigPlugin.h"
#include "framework/Firebase/RemoteConfig/IFirebaseRemoteConfigBridge.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Firebase::RemoteConfig {

// Remote configuration from a real service: a JSON object downloaded over http(s), each member
// the value of the key of that name (a text member as it stands, any other value as its JSON
// text).
//
// The last good document is cached in the data directory and is in force from the start of the
// next run, before any fetch. A fetch within its cache expiration of the last good download
// succeeds without downloading (the expiration of a fetch without one is 43200 s, 0 in a debug
// configuration). Downloads run on a worker thread; the outcome reaches the game on the main
// thread, as the plugin's messages OnFetchCompleted / OnFetchFailed(reason). Fetched values are
// seen by the getters only after ActivateFetched(). An answer that is not a JSON object, larger
// than MaxDocumentBytes, slower than the time-outs or a failed connection fails the fetch and
// keeps the values in force.
class ProductionFirebaseRemoteConfigBridge final : public IFirebaseRemoteConfigBridge {
public:
    static constexpr const char* CacheFileName = "remote-config.json";
    static constexpr std::size_t MaxDocumentBytes = 256 * 1024;
    static constexpr std::int64_t DefaultCacheExpirationSeconds = 43200;

    // No cache when `cacheDirectory` is empty.
    ProductionFirebaseRemoteConfigBridge(std::string fetchUrl, std::filesystem::path cacheDirectory,
                                         Engine::HttpFetchSettings settings = {5000, 15000, MaxDocumentBytes,
                                                                               3});
    // Stops a download in flight (within about a second) and waits for its thread.
    ~ProductionFirebaseRemoteConfigBridge() override;
    ProductionFirebaseRemoteConfigBridge(const ProductionFirebaseRemoteConfigBridge&) = delete;
    ProductionFirebaseRemoteConfigBridge& operator=(const ProductionFirebaseRemoteConfigBridge&) = delete;

    void Configure(bool isDebug) override;
    // True when fetched values were waiting and are now in force.
    bool ActivateFetched() override;
    void Fetch(std::int64_t cacheExpirationSeconds, FetchHandler handler) override;
    void Fetch(FetchHandler handler) override;

    // The value in force; when the service has none (or an empty one) the warning
    // "Cannot retrieve GetString(key) => answer" and the registered default as text.
    std::string GetString(std::string_view key) override;
    std::int64_t GetLong(std::string_view key) override;
    double GetDouble(std::string_view key) override;
    bool GetBool(std::string_view key) override;
    std::vector<std::uint8_t> GetByteArray(std::string_view key) override;

    void SetDefaults(RemoteConfigDefaults defaults) override;

    FirebaseRemoteConfigPlugin& Host();

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Firebase::RemoteConfig
