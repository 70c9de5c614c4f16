#pragma once

#include "engine/platform/HttpFetch.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfigPlugin.h"
#include "framework/Firebase/RemoteConfig/IFirebaseRemoteConfigBridge.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Firebase::RemoteConfig {

// Remote configuration without a device. The getters answer from the values of the last
// activated fetch, then from the registered defaults.
//
// Without a fetch URL a fetch is simulated: it completes FetchDelayFrames frames later, with
// success when the whole number of seconds since start-up is even at that moment and failure
// when it is odd, and brings no new values.
//
// With a fetch URL (http or https) a fetch downloads a JSON object on a worker thread: each of
// its members is the value of the key of that name (a text member as it stands, any other value
// as its JSON text). The answer is delivered on the main thread through the main-thread
// dispatcher. A failed download or an answer that is not a JSON object fails the fetch and
// keeps the values in force. A fetch within `cacheExpirationSeconds` of the last successful one
// succeeds without downloading again.
class DesktopFirebaseRemoteConfigBridge final : public IFirebaseRemoteConfigBridge {
public:
    static constexpr int FetchDelayFrames = 10;
    // The cache expiration of a fetch that names none, s.
    static constexpr std::int64_t DefaultCacheExpirationSeconds = 43200;

    DesktopFirebaseRemoteConfigBridge();
    explicit DesktopFirebaseRemoteConfigBridge(std::string fetchUrl, Engine::HttpFetchSettings settings = {});
    // Stops a download in flight (within about a second) and waits for its thread.
    ~DesktopFirebaseRemoteConfigBridge() override;
    DesktopFirebaseRemoteConfigBridge(const DesktopFirebaseRemoteConfigBridge&) = delete;
    DesktopFirebaseRemoteConfigBridge& operator=(const DesktopFirebaseRemoteConfigBridge&) = delete;

    void Configure(bool isDebug) override;
    bool ActivateFetched() override;
    void Fetch(std::int64_t cacheExpirationSeconds, FetchHandler handler) override;
    void Fetch(FetchHandler handler) override;

    // Text: the value as text, empty when absent.
    std::string GetString(std::string_view key) override;
    // The value through a 32-bit integer; 0 when absent or not such a number.
    std::int64_t GetLong(std::string_view key) override;
    double GetDouble(std::string_view key) override;
    // true/false (any case), 1/0, or a number other than 0; false when absent.
    bool GetBool(std::string_view key) override;
    // The UTF-8 bytes of the text.
    std::vector<std::uint8_t> GetByteArray(std::string_view key) override;

    void SetDefaults(RemoteConfigDefaults defaults) override;

    FirebaseRemoteConfigPlugin& Host();

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Firebase::RemoteConfig
