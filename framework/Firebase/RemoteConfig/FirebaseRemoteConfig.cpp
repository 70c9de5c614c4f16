/*
 * Forwards the remote configuration calls to one owned bridge and keeps the process-wide instance.
 * The service itself adds just two things: a guard that lets Configure through once, and a range
 * clamp for int reads.
 */
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfigBridgeBuilder.h"

#include <limits>

namespace Firebase::RemoteConfig {
namespace {

std::shared_ptr<FirebaseRemoteConfig>& Slot() {
    // A bridge may hand fetch results to the dispatcher from a worker thread until the service is
    // destroyed at exit: constructed first, the dispatcher is destroyed after it.
    Engine::MainThreadDispatcher::Instance();
    static std::shared_ptr<FirebaseRemoteConfig> instance;
    return instance;
}

}  // namespace

// The bridge is built on the first call, so the builder's fetch URL has to be set before then.
std::shared_ptr<FirebaseRemoteConfig> FirebaseRemoteConfig::Instance() {
    auto& slot = Slot();
    if (!slot)
        slot = std::make_shared<FirebaseRemoteConfig>(FirebaseRemoteConfigBridgeBuilder::Build());
    return slot;
}

// The new service is complete before the old one is released, and it starts unconfigured, so
// Configure reaches its bridge again.
void FirebaseRemoteConfig::ResetInstance(std::unique_ptr<IFirebaseRemoteConfigBridge> bridge) {
    Slot() = std::make_shared<FirebaseRemoteConfig>(std::move(bridge));
}

// A null bridge is replaced here, which is why the forwarding methods use _bridge without checking
// it.
FirebaseRemoteConfig::FirebaseRemoteConfig(std::unique_ptr<IFirebaseRemoteConfigBridge> bridge)
    : _bridge(bridge ? std::move(bridge) : FirebaseRemoteConfigBridgeBuilder::Build()) {}

void FirebaseRemoteConfig::Configure(bool isDebug) {
    if (_isConfigured)
        return;
    // Set before the call, so the service counts as configured even if the bridge throws.
    _isConfigured = true;
    _bridge->Configure(isDebug);
}

bool FirebaseRemoteConfig::ActivateFetched() {
    return _bridge->ActivateFetched();
}

void FirebaseRemoteConfig::Fetch(std::int64_t cacheExpirationSeconds, FetchHandler handler) {
    _bridge->Fetch(cacheExpirationSeconds, std::move(handler));
}

void FirebaseRemoteConfig::Fetch(FetchHandler handler) {
    _bridge->Fetch(std::move(handler));
}

bool FirebaseRemoteConfig::GetBool(std::string_view key) {
    return _bridge->GetBool(key);
}

std::vector<std::uint8_t> FirebaseRemoteConfig::GetByteArray(std::string_view key) {
    return _bridge->GetByteArray(key);
}

double FirebaseRemoteConfig::GetDouble(std::string_view key) {
    return _bridge->GetDouble(key);
}

std::int64_t FirebaseRemoteConfig::GetLong(std::string_view key) {
    return _bridge->GetLong(key);
}

int FirebaseRemoteConfig::GetInt(std::string_view key) {
    const std::int64_t value = GetLong(key);
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    // With a 32-bit int, 3000000000 becomes 2147483647 and -3000000000 becomes -2147483648. The
    // desktop bridge already answers 0 for such values, so the clamp acts only on bridges that
    // return wider ones.
    if (value < lowest || value > highest) {
        Engine::Log::WarningFormat("Remote config {0} = {1} does not fit an int", key, value);
        return static_cast<int>(value < lowest ? lowest : highest);
    }
    return static_cast<int>(value);
}

std::string FirebaseRemoteConfig::GetString(std::string_view key) {
    return _bridge->GetString(key);
}

void FirebaseRemoteConfig::SetDefaults(RemoteConfigDefaults defaults) {
    _bridge->SetDefaults(std::move(defaults));
}

}  // namespace Firebase::RemoteConfig
