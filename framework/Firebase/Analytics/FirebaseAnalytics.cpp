/*
 * Keeps one process-wide analytics service and sends each call to its bridge first, then to the
 * observers. The bridge receives everything, while observers are skipped for empty keys or names
 * and for absent values. Observers are held as plain pointers that the service does not own.
 */
#include "framework/Firebase/Analytics/FirebaseAnalytics.h"

#include "framework/Firebase/Analytics/FirebaseBridgeBuilder.h"

#include <algorithm>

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
    auto next =
        std::make_unique<FirebaseAnalytics>(bridge ? std::move(bridge) : FirebaseBridgeBuilder::Build());
    // The observers must be moved out before the slot is assigned, because that assignment
    // destroys the old service along with its list.
    if (Slot())
        next->_observers = std::move(Slot()->_observers);
    Slot() = std::move(next);
}

FirebaseAnalytics::FirebaseAnalytics(std::unique_ptr<IFirebaseAnalyticsBridge> bridge)
    : _bridge(bridge ? std::move(bridge) : FirebaseBridgeBuilder::Build()) {}

void FirebaseAnalytics::SetUserProperty(std::string_view key, std::optional<std::string_view> value) {
    _bridge->SetUserProperty(key, value);
    if (key.empty() || !value)
        return;
    // Iterates over a copy, so an observer may add or remove observers from its callback without
    // invalidating the loop. Such changes take effect from the next call.
    for (IFirebaseAnalyticsObserver* observer : std::vector(_observers))
        observer->OnUserPropertySet(key, *value);
}

void FirebaseAnalytics::SetUserId(std::string_view userId) {
    _bridge->SetUserId(userId);
}

void FirebaseAnalytics::LogEvent(const FirebaseEvent& event) {
    _bridge->LogEvent(event.name, event.parameters);
    if (event.name.empty())
        return;
    for (IFirebaseAnalyticsObserver* observer : std::vector(_observers))
        observer->OnEventLogged(event.name, event.parameters);
}

void FirebaseAnalytics::AddObserver(IFirebaseAnalyticsObserver& observer) {
    // Adding the same observer twice keeps one entry, so it is called once per event.
    if (std::find(_observers.begin(), _observers.end(), &observer) == _observers.end())
        _observers.push_back(&observer);
}

void FirebaseAnalytics::RemoveObserver(IFirebaseAnalyticsObserver& observer) {
    std::erase(_observers, &observer);
}

}  // namespace Firebase::Analytics
