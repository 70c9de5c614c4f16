/*
 * Keeps the fetch URL and cache directory for the whole process and picks a bridge from them when
 * Build is called. Setting them later does not change which kind of bridge was already built.
 */
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfigBridgeBuilder.h"

#include "framework/Firebase/RemoteConfig/DesktopFirebaseRemoteConfigBridge.h"
#include "framework/Firebase/RemoteConfig/ProductionFirebaseRemoteConfigBridge.h"

namespace Firebase::RemoteConfig {
namespace {

// A function-local static is created on first call, so setting it works even during the static
// initialisation of another source file.
std::string& Url() {
    static std::string url;
    return url;
}

std::filesystem::path& CacheDirectory() {
    static std::filesystem::path directory;
    return directory;
}

}  // namespace

void FirebaseRemoteConfigBridgeBuilder::SetCacheDirectory(std::filesystem::path directory) {
    CacheDirectory() = std::move(directory);
}

void FirebaseRemoteConfigBridgeBuilder::SetFetchUrl(std::string url) {
    Url() = std::move(url);
}

const std::string& FirebaseRemoteConfigBridgeBuilder::FetchUrl() {
    return Url();
}

std::unique_ptr<IFirebaseRemoteConfigBridge> FirebaseRemoteConfigBridgeBuilder::Build() {
    if (Url().empty())
        return std::make_unique<DesktopFirebaseRemoteConfigBridge>();
    return std::make_unique<ProductionFirebaseRemoteConfigBridge>(Url(), CacheDirectory());
}

}  // namespace Firebase::RemoteConfig
