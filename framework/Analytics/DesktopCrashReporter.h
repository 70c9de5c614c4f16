#pragma once

#include "framework/Analytics/ICrashReporter.h"

#include <map>
#include <string>
#include <string_view>

namespace Analytics {

// No crash reporting service on the desktop: the metadata is kept in memory, handed to the crash
// handler (which writes it into the report of a fatal signal) and each entry written to the log
// at information level.
class DesktopCrashReporter final : public ICrashReporter {
public:
    void SetUserMetadata(std::string_view key, std::string_view value) override;
    // Kept as the "app_version" entry. Not logged: it is the build's, the same for every run, and
    // the log tells what a run did.
    void SetAppVersion(std::string_view version) override;

    const std::map<std::string, std::string, std::less<>>& UserMetadata() const { return _userMetadata; }

private:
    std::map<std::string, std::string, std::less<>> _userMetadata;
};

}  // namespace Analytics
