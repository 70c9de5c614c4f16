#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Varnel {

// What the command line asks of the game. New options get a field here and a line in
// ParseAppOptions.
struct AppOptions {
    bool headless = false;                  ///< no window, no GL
    std::optional<std::int64_t> frames;     ///< frames to run, then exit; none: until asked to quit
    double frameTime = 1.0 / 60.0;          ///< s per frame when the frame clock is fixed (headless)
    std::optional<std::uint64_t> seed;      ///< seed of the shared random generator; none: from the system
    int screenWidth = 540;                  ///< px, window (or headless screen) width; --screen WxH
    int screenHeight = 960;                 ///< px, window (or headless screen) height
    std::optional<std::string> screenshot;  ///< PNG written after the last frame (window only)
    std::optional<std::string>
        device;                   ///< a device profile (content/devices/NAME.json): screen and safe area
    bool sampleScene = false;     ///< show the renderer's sample scene
    std::optional<int> autoplay;  ///< headless: the bot plays this many levels, then a JSON summary
    bool fast = false;            ///< fast-forward the physics (and, headless, the frame clock)
    std::optional<std::string> script;  ///< headless: a script of inputs drives the game
    std::optional<std::string> events;  ///< where the script's events go, one JSON object a line; "-": stdout
    std::optional<std::string> dataDir;  ///< preferences directory; none: $XDG_DATA_HOME/varnel
    std::optional<std::string>
        contentDir;  ///< authored data; none: looked for (app/common/ContentLocation.h)
    std::optional<std::string> remoteConfig;  ///< http(s) address fetched for the remote configuration
    std::optional<std::string>
        analyticsUrl;           ///< http(s) address of the analytics collector (implies the log)
    bool analyticsLog = false;  ///< analytics to the event log of the data directory
    bool debug = false;  ///< information lines in the log; with the debug console compiled in, the console
    std::optional<int> debugLevel;  ///< --debug: the console starts this level on the first frame after login
    std::optional<std::string> platform;  ///< playtest: this platform alone (catalogue name), not the game
    bool watch = false;                   ///< playtest: reload when a file under the content folder changes
    std::string ads = "default";          ///< the simulated ad network's profile: <content>/ads/<ads>.json
    bool quitWhenInteractive = false;     ///< a window's run quits once the home screen takes input
    std::optional<std::string>
        answerConsent;  ///< a window's run answers the consent question so: accept, refuse, close
};

// The process's exit codes (--help lists them): 0 a run that did what it was asked; 1 a run that
// could not start or could not finish (data directory, another process on it, window, content,
// events file, screenshot, a bot run out of game time); 2 a bad command line or a malformed
// script; 3 a script's tap on no such element; 4 a script's wait that timed out.
constexpr int ExitRefused = 1;
constexpr int ExitBadArguments = 2;

struct ParsedAppOptions {
    AppOptions options;
    // Set when the program should stop now with this code: 0 after --help or --version,
    // ExitBadArguments for any argument refused.
    std::optional<int> exitCode;
};

// Parses the arguments (without the program name). Help goes to `out`, errors to `err`.
ParsedAppOptions ParseAppOptions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Varnel
