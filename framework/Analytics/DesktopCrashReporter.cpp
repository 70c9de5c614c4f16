/*
 * Keeps crash metadata in a map and forwards it to the crash handler as it arrives.
 */
#include "framework/Analytics/DesktopCrashReporter.h"

#include "engine/core/Log.h"
#include "engine/platform/CrashHandler.h"

namespace Analytics {

void DesktopCrashReporter::SetUserMetadata(std::string_view key, std::string_view value) {
    // A repeated key replaces the earlier value, so the map holds the latest value of each key.
    _userMetadata.insert_or_assign(std::string(key), std::string(value));
    Engine::CrashHandler::SetMetadata(key, value);
    Engine::Log::InfoFormat("CrashReporter.SetUserMetadata({0}, {1})", key, value);
}

void DesktopCrashReporter::SetAppVersion(std::string_view version) {
    _userMetadata.insert_or_assign("app_version", std::string(version));
    Engine::CrashHandler::SetMetadata("app_version", version);
}

}  // namespace Analytics
