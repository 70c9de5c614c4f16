/*
 * Passes each message of the native plugin on to the matching subject of the FirebasePlugin it
 * refers to. The incoming views are copied into strings first, so subscribers do not depend on the
 * caller's buffer. Only a remote message is parsed on the way, and one that fails to parse stops
 * here.
 */
#include "framework/Firebase/Messaging/FirebasePluginBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "framework/Firebase/Messaging/FirebasePlugin.h"

#include <string>

namespace Firebase {

void FirebasePluginBehaviour::OnTokenRefresh(std::string_view token) {
    _plugin.TokenRefreshEvent().OnNext(std::string(token));
}

// The text is made valid before it is raised, unlike the registration errors below, which go on as
// they came.
void FirebasePluginBehaviour::OnError(std::string_view error) {
    _plugin.ErrorEvent().OnNext(Engine::Utf8::Sanitize(std::string(error)));
}

void FirebasePluginBehaviour::OnMessageReceived(std::string_view json) {
    auto message = RemoteMessage::FromJson(json);
    if (!message) {
        // A parser's message quotes the bytes it stopped at: made valid text before logging.
        Engine::Log::WarningFormat("Cannot read the remote message: {0}",
                                   Engine::Utf8::Sanitize(message.Error()));
        return;
    }
    _plugin.MessageReceivedEvent().OnNext(message.Value());
}

void FirebasePluginBehaviour::OnFcmRegistered(std::string_view token) {
    _plugin.FcmRegisteredEvent().OnNext(std::string(token));
}

// The argument is dropped; subscribers learn only that it happened.
void FirebasePluginBehaviour::OnFcmUnregistered(std::string_view) {
    _plugin.FcmUnregisteredEvent().OnNext(::Rx::Unit{});
}

void FirebasePluginBehaviour::OnFcmRegisterError(std::string_view error) {
    _plugin.FcmRegisterErrorEvent().OnNext(std::string(error));
}

void FirebasePluginBehaviour::OnFcmUnregisterError(std::string_view error) {
    _plugin.FcmUnregisterErrorEvent().OnNext(std::string(error));
}

}  // namespace Firebase
