#pragma once

#include <string_view>

// The key-value slots a crash report carries along (what was being played when it crashed).
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
};
