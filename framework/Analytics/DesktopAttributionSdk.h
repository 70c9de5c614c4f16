#pragma once

#include "framework/Analytics/IAttributionSdk.h"

#include <map>
#include <string>
#include <string_view>

namespace Analytics {

// No attribution on the desktop: no advertising identifier, and the callback parameters are only
// kept, so that what the game hands over can be read back.
class DesktopAttributionSdk final : public IAttributionSdk {
public:
    std::string Adid() const override { return {}; }
    void AddSessionCallbackParameter(std::string_view key, std::string_view value) override {
        _callbackParameters.insert_or_assign(std::string(key), std::string(value));
    }

    const std::map<std::string, std::string, std::less<>>& CallbackParameters() const {
        return _callbackParameters;
    }

private:
    std::map<std::string, std::string, std::less<>> _callbackParameters;
};

}  // namespace Analytics
