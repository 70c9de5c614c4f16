#pragma once

#include "framework/Firebase/Messaging/FirebasePluginBehaviour.h"
#include "framework/Firebase/Messaging/IFirebasePluginBridge.h"
#include "framework/Firebase/Messaging/RemoteMessage.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

#include <memory>
#include <string>
#include <string_view>

namespace Firebase {

// Cloud messaging: the device token, (un)registration, and the plugin's events. Each event is a
// subject that anyone may subscribe to; raising one that nobody listens to does nothing.
class FirebasePlugin {
public:
    // The native plugin class the device bridge calls.
    static constexpr std::string_view PluginClassName = "com.velmorastudio.firebase.FirebasePlugin";

    // The process-wide plugin, created on first use over the platform's bridge.
    static FirebasePlugin& Instance();
    // Replaces the process-wide plugin (the platform's bridge when null). References to the old
    // one become invalid.
    static void ResetInstance(std::unique_ptr<IFirebasePluginBridge> bridge = nullptr);

    explicit FirebasePlugin(std::unique_ptr<IFirebasePluginBridge> bridge);
    FirebasePlugin(const FirebasePlugin&) = delete;
    FirebasePlugin& operator=(const FirebasePlugin&) = delete;

    std::string GetDeviceToken();
    void FcmRegister();
    void FcmUnregister();

    const ::Rx::Subject<std::string>& TokenRefreshEvent() const { return _tokenRefreshEvent; }
    const ::Rx::Subject<std::string>& ErrorEvent() const { return _errorEvent; }
    const ::Rx::Subject<RemoteMessage>& MessageReceivedEvent() const { return _messageReceivedEvent; }
    const ::Rx::Subject<std::string>& FcmRegisteredEvent() const { return _fcmRegisteredEvent; }
    const ::Rx::Subject<::Rx::Unit>& FcmUnregisteredEvent() const { return _fcmUnregisteredEvent; }
    const ::Rx::Subject<std::string>& FcmRegisterErrorEvent() const { return _fcmRegisterErrorEvent; }
    const ::Rx::Subject<std::string>& FcmUnregisterErrorEvent() const { return _fcmUnregisterErrorEvent; }

    // The receiver of the plugin's messages.
    FirebasePluginBehaviour& Host() { return _host; }

private:
    std::unique_ptr<IFirebasePluginBridge> _bridge;
    ::Rx::Subject<std::string> _tokenRefreshEvent;
    ::Rx::Subject<std::string> _errorEvent;
    ::Rx::Subject<RemoteMessage> _messageReceivedEvent;
    ::Rx::Subject<std::string> _fcmRegisteredEvent;
    ::Rx::Subject<::Rx::Unit> _fcmUnregisteredEvent;
    ::Rx::Subject<std::string> _fcmRegisterErrorEvent;
    ::Rx::Subject<std::string> _fcmUnregisterErrorEvent;
    FirebasePluginBehaviour _host;
};

}  // namespace Firebase
