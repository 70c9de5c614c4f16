/*
 * Holds the process-wide messaging plugin and passes its token and registration calls to a bridge,
 * the desktop one by default. Results of registration come back separately, through the host and
 * the plugin's events.
 */
#include "framework/Firebase/Messaging/FirebasePlugin.h"

#include "framework/Firebase/Messaging/DesktopFirebasePluginBridge.h"

namespace Firebase {
namespace {

std::unique_ptr<IFirebasePluginBridge> PlatformBridge() {
    return std::make_unique<DesktopFirebasePluginBridge>();
}

std::unique_ptr<FirebasePlugin>& Slot() {
    static std::unique_ptr<FirebasePlugin> instance;
    return instance;
}

}  // namespace

FirebasePlugin& FirebasePlugin::Instance() {
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<FirebasePlugin>(PlatformBridge());
    return *slot;
}

// Subscriptions belong to the old plugin's subjects and end with it, so listeners must subscribe
// again.
void FirebasePlugin::ResetInstance(std::unique_ptr<IFirebasePluginBridge> bridge) {
    Slot() = std::make_unique<FirebasePlugin>(std::move(bridge));
}

// The host only stores the reference here, so passing the unfinished object is fine.
FirebasePlugin::FirebasePlugin(std::unique_ptr<IFirebasePluginBridge> bridge)
    : _bridge(bridge ? std::move(bridge) : PlatformBridge()), _host(*this) {}

std::string FirebasePlugin::GetDeviceToken() {
    return _bridge->GetDeviceToken();
}

void FirebasePlugin::FcmRegister() {
    _bridge->FcmRegister();
}

void FirebasePlugin::FcmUnregister() {
    _bridge->FcmUnregister();
}

}  // namespace Firebase
