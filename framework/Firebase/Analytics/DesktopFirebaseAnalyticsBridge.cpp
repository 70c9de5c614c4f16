/*
 * Sends analytics to the engine log instead of a device: an event becomes one line with its
 * parameters joined as JSON members.
 */
#include "framework/Firebase/Analytics/DesktopFirebaseAnalyticsBridge.h"

#include "engine/core/Log.h"

namespace Firebase::Analytics {

void DesktopFirebaseAnalyticsBridge::SetUserProperty(std::string_view key,
                                                     std::optional<std::string_view> value) {
    // An absent value is logged as empty text, so it reads the same as an empty value.
    Engine::Log::InfoFormat("SetUserProperty({0}, {1})", key, value.value_or(std::string_view()));
}

void DesktopFirebaseAnalyticsBridge::SetUserId(std::string_view) {}

void DesktopFirebaseAnalyticsBridge::LogEvent(std::string_view name,
                                              std::span<const FirebaseParameterPtr> parameters) {
    // The outer braces are literal: a `level` parameter of 5 logs `{"level":5}`.
    Engine::Log::InfoFormat("FirebaseEvent({0}, {{{1}}})", name, JoinJson(parameters));
}

}  // namespace Firebase::Analytics
