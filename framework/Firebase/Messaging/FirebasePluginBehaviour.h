#pragma once

#include <string_view>

namespace Firebase {

class FirebasePlugin;

// The long-lived receiver of the messaging plugin's messages: each message raises the matching
// event of its FirebasePlugin. It lives as long as the plugin, whatever the scene.
class FirebasePluginBehaviour {
public:
    // The name the native plugin addresses its messages to.
    static constexpr std::string_view HostObjectName = "FirebasePlugin";

    explicit FirebasePluginBehaviour(FirebasePlugin& plugin) : _plugin(plugin) {}

    void OnTokenRefresh(std::string_view token);
    void OnError(std::string_view error);
    // A message that is not a JSON object is logged and raises nothing.
    void OnMessageReceived(std::string_view json);
    void OnFcmRegistered(std::string_view token);
    void OnFcmUnregistered(std::string_view ignored);
    void OnFcmRegisterError(std::string_view error);
    void OnFcmUnregisterError(std::string_view error);

private:
    FirebasePlugin& _plugin;
};

}  // namespace Firebase
