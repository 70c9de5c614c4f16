#pragma once

#include "framework/Common/Config/ApplicationConfig.h"

#include <functional>
#include <optional>
#include <string>

// The desktop's stand-in for the attribution SDK: it records how the SDK was started. The
// signature values themselves are never kept here, only whether they were handed over.
struct AttributionStart {
    std::string token;
    std::string environment;
    bool signatureUsed = false;
    bool backgroundReporting = false;
    bool eventBuffering = false;
    bool launchDeferredDeepLinks = true;
};

class DesktopAttribution {
public:
    // Starts the SDK as the configuration asks (production, quiet log, reporting in the
    // background, buffered events, deferred deep links not launched). Nothing is logged.
    void Start(const Common::ApplicationConfig& config);
    const std::optional<AttributionStart>& Started() const { return _started; }

private:
    std::optional<AttributionStart> _started;
};

// The quit button's action: a platform that allows quitting closes the game (as the window's
// close button does); any other only logs that it does not.
class QuitGame {
public:
    // `quit`: how this platform closes the game; none: it does not allow quitting.
    QuitGame(std::string platform, std::function<void()> quit)
        : _platform(std::move(platform)), _quit(std::move(quit)) {}
    void Quit() const;

private:
    std::string _platform;
    std::function<void()> _quit;
};
