#pragma once

#include "framework/Firebase/RemoteConfig/IFirebaseRemoteConfigBridge.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Firebase::RemoteConfig {

// Chooses the remote-configuration bridge: without a fetch URL the desktop bridge, which simulates
// the service; with one the production bridge, which downloads it and caches the last good
// document in the cache directory. The device bridge comes with the phone builds.
class FirebaseRemoteConfigBridgeBuilder {
public:
    FirebaseRemoteConfigBridgeBuilder() = delete;

    // The native plugin class the device bridge calls.
    static constexpr std::string_view PluginClassName =
        "com.velmorastudio.firebase.remoteConfig.FirebasePlugin";

    // The http(s) URL the values are fetched from (the --remote-config option); empty: fetches
    // are simulated. Read by Build(), so set it before the service's first use.
    static void SetFetchUrl(std::string url);
    static const std::string& FetchUrl();
    // Where the production bridge keeps its cache (the data directory); empty: no cache.
    static void SetCacheDirectory(std::filesystem::path directory);

    static std::unique_ptr<IFirebaseRemoteConfigBridge> Build();
};

}  // namespace Firebase::RemoteConfig
