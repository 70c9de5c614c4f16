#pragma once

#include "framework/Firebase/RemoteConfig/IFirebaseRemoteConfigBridge.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Firebase::RemoteConfig {

// The long-lived receiver of the plugin's fetch messages. A fetch registers a one-shot handler;
// the plugin's completion message runs every handler waiting at that moment.
class FirebaseRemoteConfigPlugin {
public:
    using FetchHandler = IFirebaseRemoteConfigBridge::FetchHandler;

    // The name the native plugin addresses its messages to.
    static constexpr std::string_view HostObjectName = "FirebaseRemoteConfigPlugin";

    void AddFetchHandler(FetchHandler handler);

    // Message: the fetch succeeded (the argument carries nothing).
    void OnFetchCompleted(std::string_view ignored);
    // Message: the fetch failed, for `reason`.
    void OnFetchFailed(std::string_view reason);

    std::size_t PendingHandlerCount() const { return _pending.size(); }

private:
    void Complete(bool success);

    std::vector<FetchHandler> _pending;
};

}  // namespace Firebase::RemoteConfig
