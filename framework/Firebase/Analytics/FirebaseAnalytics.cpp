#include "framework/Firebase/Analytics/FirebaseAnalytics.h"

#include "framework/Firebase/Analytics/FirebaseBridgeBuilder.h"

namespace Firebase::Analytics {
namespace {

std::unique_ptr<FirebaseAnalytics>& Slot() {
    static std::unique_ptr<FirebaseAnalytics> instance;
    return instance;
}

}  // namespace

FirebaseAnalytics& FirebaseAnalytics::Instance() {
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<FirebaseAnalytics>(FirebaseBridgeBuilder::Build());
    return *slot;
}

void FirebaseAnalytics::ResetInstance(std::unique_ptr<IFirebaseAnalyticsBridge> bridge) {
    Slot() = std::make_unique<FirebaseAnalytics>(bridge ? std::move(bridge) : FirebaseBridgeBuilder::Build());
}

FirebaseAnalytics::FirebaseAnalytics(std::unique_ptr<IFirebaseAnalyticsBridge> bridge)
    : _bridge(bridge ? std::move(bridge) : FirebaseBridgeBuilder::Build()) {}

void FirebaseAnalytics::SetUserProperty(std::string_view key, std::optional<std::string_view> value) {
    _bridge->SetUserProperty(key, value);
}

void FirebaseAnalytics::SetUserId(std::string_view userId) {
    _bridge->SetUserId(userId);
}

void FirebaseAnalytics::LogEvent(const FirebaseEvent& event) {
    _bridge->LogEvent(event.name, event.parameters);
}

}  // namespace Firebase::Analytics
