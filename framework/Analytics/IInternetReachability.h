#pragma once

namespace Analytics {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,  // mobile data
    ReachableViaLocalAreaNetwork,    // Wi-Fi or cable
};

// How the device reaches the internet right now.
class IInternetReachability {
public:
    virtual ~IInternetReachability() = default;

    virtual NetworkReachability Reachability() const = 0;
};

// A desktop is taken to be on a local network.
class DesktopInternetReachability final : public IInternetReachability {
public:
    NetworkReachability Reachability() const override {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
};

}  // namespace Analytics
