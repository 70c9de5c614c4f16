#pragma once

#include "engine/core/Result.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VarnelGame;
namespace Engine {
class FrameLoop;
}

namespace Varnel {

class AnalyticsRecorder;
class GameEvents;
class InputRouter;

// One step of a script, as read (format: docs/scripting.md).
struct ScriptStep {
    enum class Kind {
        Wait,
        Tap,
        TapAt,
        Drag,
        Key,
        WaitFor,
        Rewarded,
        Ad,
        Focus,
        Pause,
        Screenshot,
        Clock,
        WaitForText,
        Close,
        Release
    };
    Kind kind = Kind::Wait;
    // wait: its length; waitFor: its time-out; drag: its length. Seconds of game time, 0 to
    // MaxScriptSeconds.
    double seconds = 0.0;
    // tap: the element; waitFor: the event type; key: "back"; rewarded: "yes" or "no"; ad:
    // "complete", "close", "error" or "nofill"; screenshot: the file; waitForText: the element;
    // close: "quit" or "window".
    std::string text;
    std::string expected;  // waitForText: the text its label has to show
    // focus: whether the application has it; pause: whether it is paused; drag: whether the finger
    // stays down at `to` (until a release step lifts it).
    bool flag = false;
    glm::vec2 from{0.0f};  // tapAt: the point; drag: where it starts (pixels)
    glm::vec2 to{0.0f};    // drag: where it ends
    // clock: how far the wall clock moves, in 100 ns ticks (negative: back).
    std::int64_t clockTicks = 0;

    // A press, a tap or an answer: the events published before it are not its consequences.
    bool IsInput() const;
};

// The longest wait, time-out or drag a script may ask for: an hour of game time.
constexpr double MaxScriptSeconds = 3600.0;
// The farthest a "clock" step moves the wall clock, either way: 3660 days (ten years).
constexpr int MaxClockDays = 3660;

// An ISO-8601 duration with an optional sign ("PT10M", "+P1DT2H", "-PT30.5S": days, hours,
// minutes, seconds; no years, months or weeks) as 100 ns ticks; nullopt when it is not one.
std::optional<std::int64_t> ParseIsoDuration(std::string_view text);

// A script of inputs (format: docs/scripting.md): the screen and seed it wants, and its steps.
// Reading refuses anything it does not know (a member, a second step kind in one step, a number
// out of range) with the member's path, so that a script never runs differently from how it reads.
// Where a script is to run: headless, a step that needs a window (close) is refused when read.
enum class ScriptHost { Window, Headless };

struct Script {
    std::optional<int> screenWidth;  // px
    std::optional<int> screenHeight;
    std::optional<std::uint64_t> seed;
    // "consent": "ask": the run starts on the loading screen, which asks for consent on a fresh
    // data directory; the first steps can answer it (LoadingStepRunner).
    bool askConsent = false;
    std::vector<ScriptStep> steps;

    static Engine::Result<Script> FromText(const std::string& text, const std::string& source,
                                           ScriptHost host = ScriptHost::Window);
    static Engine::Result<Script> FromFile(const std::string& path, ScriptHost host = ScriptHost::Window);
};

// Exit codes of a scripted run.
constexpr int ScriptOk = 0;
constexpr int ScriptNoWindow = 1;  // a close with no window open to close
constexpr int ScriptBadStep = 2;
constexpr int ScriptNoSuchElement = 3;
constexpr int ScriptTimedOut = 4;

// Plays the script's steps in order, frame by frame, through the same input path as a person's
// finger, writing every published event as one JSON object a line to `eventsPath` ("-": standard
// output). Returns when the last step is done, or at the first failing step, with its exit code.
// `screenshot` takes a PNG of the next frame drawn ({"screenshot": "FILE"} steps); empty: such
// steps are skipped with a warning (headless).
// How a script takes pictures in a window: `request` asks for the next frame drawn as a PNG,
// `pending` tells whether that picture is still to be written. Both empty headless.
struct ScreenshotHook {
    std::function<void(std::string)> request;
    std::function<bool()> pending;
};

// How a script answers the ad on screen ({"ad": ...} steps): `answer` gives the pending show the
// step's answer and returns false while no show is pending. Empty: no ad network, such steps time
// out.
struct AdHook {
    std::function<bool(const std::string&)> answer;
    // Told the run's event writer once it exists, and nullptr before it ends (the ad trace's lines).
    std::function<void(GameEvents*)> events;
};

// The loading screen as a script's first steps see it.
struct LoadingHook {
    // Presses the loading screen's button of that name (the consent panel's); false while it
    // shows no such button to press.
    std::function<bool(const std::string&)> press;
};

// Plays the first steps of a script on the loading screen, once a frame while it shows: taps on
// its buttons (each waits until the button can be pressed), waits and screenshots. The first step
// of another kind, or a tap on a button the loading screen never shows, waits for the game.
class LoadingStepRunner {
public:
    LoadingStepRunner(const Script& script, LoadingHook loading, ScreenshotHook screenshot);
    // False once a step failed (see ExitCode()).
    bool Frame();
    // The first step not played on the loading screen.
    std::size_t NextStep() const { return _index; }
    int ExitCode() const { return _exitCode; }

private:
    const Script& _script;
    LoadingHook _loading;
    ScreenshotHook _screenshot;
    std::size_t _index = 0;
    bool _started = false;
    bool _screenshotAsked = false;
    double _stepStart = 0.0;
    bool _waitingForGame = false;
    int _exitCode = 0;
};

// Where a script's run starts: its first step to play on the game (the loading screen played
// those before), and the lines written before the game existed (they come first).
struct ScriptStart {
    std::size_t firstStep = 0;
    std::vector<nlohmann::ordered_json> lines;
};

int RunScript(VarnelGame& game, InputRouter& input, Engine::FrameLoop& loop, const Script& script,
              const std::string& eventsPath, ScreenshotHook screenshot = {},
              std::shared_ptr<AnalyticsRecorder> analytics = {}, AdHook ads = {}, ScriptStart start = {});

}  // namespace Varnel
