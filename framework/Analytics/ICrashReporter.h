#pragma once

#include <string_view>

namespace Analytics {

// What analytics needs of the crash reporter: who the user is, attached to every crash report.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void SetUserMetadata(std::string_view key, std::string_view value) = 0;
    // The version of the running build, attached to every report; a reporter that collects it
    // itself ignores it.
    virtual void SetAppVersion(std::string_view version) { static_cast<void>(version); }
};

}  // namespace Analytics
