#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfigPlugin.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <exception>
#include <utility>

namespace Firebase::RemoteConfig {

void FirebaseRemoteConfigPlugin::AddFetchHandler(FetchHandler handler) {
    if (handler)
        _pending.push_back(std::move(handler));
}

void FirebaseRemoteConfigPlugin::OnFetchCompleted(std::string_view) {
    Engine::Log::Info("Remote config fetch succeded");
    Complete(true);
}

void FirebaseRemoteConfigPlugin::OnFetchFailed(std::string_view reason) {
    // The reason may quote what a server sent: only valid text reaches the log and its JSON form.
    Engine::Log::WarningFormat("Remote config fetch failed: {0}",
                               Engine::Utf8::Sanitize(std::string(reason)));
    Complete(false);
}

void FirebaseRemoteConfigPlugin::Complete(bool success) {
    // Every handler leaves the list before it runs: one that fetches again waits for the next
    // message, not this one.
    std::vector<FetchHandler> handlers = std::exchange(_pending, {});
    for (FetchHandler& handler : handlers) {
        try {
            handler(success);
        } catch (const std::exception& e) {
            Engine::Log::ErrorFormat("Remote config fetch handler failed: {0}", e.what());
        }
    }
}

}  // namespace Firebase::RemoteConfig
