/*
 * Keeps the process-wide fetch URL and builds the desktop bridge from it, simulated when the URL
 * is empty.
 */
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfigBridgeBuilder.h"

#include "framework/Firebase/RemoteConfig/DesktopFirebaseRemoteConfigBridge.h"

namespace Firebase::RemoteConfig {
namespace {

std::string& Url() {
    static std::string url;
    return url;
}

}  // namespace

void FirebaseRemoteConfigBridgeBuilder::SetFetchUrl(std::string url) {
    Url() = std::move(url);
}

const std::string& FirebaseRemoteConfigBridgeBuilder::FetchUrl() {
    return Url();
}

// The bridge copies the URL, so a later SetFetchUrl affects only bridges built afterwards.
std::unique_ptr<IFirebaseRemoteConfigBridge> FirebaseRemoteConfigBridgeBuilder::Build() {
    if (Url().empty())
        return std::make_unique<DesktopFirebaseRemoteConfigBridge>();
    return std::make_unique<DesktopFirebaseRemoteConfigBridge>(Url());
}

}  // namespace Firebase::RemoteConfig
