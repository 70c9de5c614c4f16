#pragma once

#include "framework/Firebase/RemoteConfig/IFirebaseRemoteConfigBridge.h"

#include <memory>
#include <string>
#include <string_view>

namespace Firebase::RemoteConfig {

// Chooses the remote-configuration bridge of the platform the game runs on. Only the desktop
// bridge exists so far; the device bridge comes with the phone builds.
class FirebaseRemoteConfigBridgeBuilder {
public:
    FirebaseRemoteConfigBridgeBuilder() = delete;

    // The native plugin class the device bridge calls.
    static constexpr std::string_view PluginClassName =
        "com.velmorastudio.firebase.remoteConfig.FirebasePlugin";

    // The http(s) URL the desktop bridge fetches its values from (the --remote-config option);
    // empty: fetches are simulated. Read by Build(), so set it before the service's first use.
    static void SetFetchUrl(std::string url);
    static const std::string& FetchUrl();

    static std::unique_ptr<IFirebaseRemoteConfigBridge> Build();
};

}  // namespace Firebase::RemoteConfig
