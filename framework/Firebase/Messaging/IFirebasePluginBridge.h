#pragma once

#include <string>

namespace Firebase {

// Where cloud-messaging calls go: the native plugin on a device, nowhere on the desktop.
class IFirebasePluginBridge {
public:
    virtual ~IFirebasePluginBridge() = default;

    virtual std::string GetDeviceToken() = 0;
    virtual void FcmRegister() = 0;
    virtual void FcmUnregister() = 0;
};

}  // namespace Firebase
