#pragma once

#include <string>
#include <string_view>

namespace Analytics {

// What analytics needs of the attribution SDK.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    // The advertising identifier the SDK was given; empty until it knows one.
    virtual std::string Adid() const = 0;
    // Adds (key, value) to everything the SDK reports from now on.
    virtual void AddSessionCallbackParameter(std::string_view key, std::string_view value) = 0;
};

}  // namespace Analytics
