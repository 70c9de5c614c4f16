#pragma once

#include "framework/Firebase/Messaging/IFirebasePluginBridge.h"

namespace Firebase {

// Cloud messaging without a device: no token, and registering does nothing.
class DesktopFirebasePluginBridge final : public IFirebasePluginBridge {
public:
    std::string GetDeviceToken() override { return {}; }
    void FcmRegister() override {}
    void FcmUnregister() override {}
};

}  // namespace Firebase
