#pragma once

#include <string_view>

namespace Analytics {

// What analytics needs of the crash reporter: who the user is, attached to every crash report.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void SetUserMetadata(std::string_view key, std::string_view value) = 0;
};

}  // namespace Analytics
