/*
 * Reads a JSON script of inputs, then plays its steps against the running game, frame by frame,
 * until the steps run out or one fails. ScriptReader turns the parsed document into ScriptStep
 * values and gives up at the first thing it refuses, so the players get steps whose fields are
 * already checked. LoadingStepRunner can play the leading steps on the loading screen, and
 * RunScript takes over from the step index and event lines given in ScriptStart. In RunScript,
 * StepRunner sends pointer and key input to the InputRouter, while the events the game publishes
 * come back through SawEvent, where waitFor steps look for them. A step that is not over keeps its
 * state in the runner until the next frame, and a failure travels as a non-zero exit code.
 */
#include "app/varnel/ScriptRunner.h"

#include "app/varnel/GameEvents.h"
#include "app/varnel/InputRouter.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/ApplicationFocus.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/GameUiQuery.h"
#include "game/Scene/VarnelGame.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace Varnel {
namespace {

using Json = nlohmann::json;
using Kind = ScriptStep::Kind;

// Answering a simulated video or an ad waits at most this long for its screen to show.
constexpr double RewardedScreenTimeout = 10.0;  // s of game time
constexpr double ScreenshotTimeout = 2.0;       // s of game time a picture may wait for its frame
// How long the loading screen may wait for a press a step asks for, or end without one.
constexpr double LoadingScreenTimeout = 10.0;  // s of game time
// How long a close may take to end the run: the desktop's request is read on the next frame.
constexpr double CloseTimeout = 2.0;            // s of game time
// Applies to both waitFor and waitForText when the step gives no "timeout" of its own.
constexpr double DefaultWaitForTimeout = 30.0;  // s
constexpr double DefaultDragSeconds = 0.3;      // s
constexpr int MaxScreenSide = 8192;             // px

// One step in progress.
class StepRunner {
public:
    // Keeps references to the game, the input router and the steps, so all three must outlive the
    // runner; only the two hooks are owned. The frame count taken here is what Frame() measures
    // its initial delay from.
    StepRunner(VarnelGame& game, InputRouter& input, const std::vector<ScriptStep>& steps,
               ScreenshotHook screenshot, AdHook ads, std::size_t firstStep)
        : _game(game),
          _input(input),
          _steps(steps),
          _screenshot(std::move(screenshot)),
          _ads(std::move(ads)),
          _index(firstStep),
          _startFrame(Engine::Time::FrameCount()) {}

    // Called once a frame in the input phase; false once the run is over (see ExitCode()).
    bool Frame() {
        // The game's first frame shows the home screen: a script starts from there.
        if (Engine::Time::FrameCount() < _startFrame + 2)
            return true;
        // Steps that end at once share a frame: a tap followed by a waitFor is pressed and
        // searched for in the same call. The loop leaves at the first step that needs another
        // frame.
        while (_index < _steps.size()) {
            // RunStep gives false both for "not over yet" and for "failed"; the exit code tells
            // them apart. Fail() therefore has to be given a code other than ScriptOk, or the run
            // would go on repeating the failed step.
            if (!RunStep(_steps[_index]))
                return _exitCode == ScriptOk;  // the step continues next frame, or the run failed
            ++_index;
            // Makes the next RunStep call take a fresh start time; without it the next step would
            // count its time from the start of this one.
            _started = false;
        }
        // Reached when no steps are left. The exit code is still ScriptOk, and false here makes
        // RunScript ask the loop to quit.
        return false;
    }
    int ExitCode() const { return _exitCode; }
    // Appends to both vectors together, since WaitFor reads them with one index. An event that
    // arrives while no step waits for it is kept, so a later waitFor can still find it.
    void SawEvent(const std::string& type) {
        _published.push_back(type);
        _matched.push_back(false);
    }

private:
    // True when the step is over this frame.
    bool RunStep(const ScriptStep& step) {
        // A player's clock: waits keep running while the game is paused.
        const double now = Engine::Time::UnscaledTime();
        // Runs once a step, on its first frame. A step that polls over several frames, such as
        // rewarded or ad, thus sets the mark when it begins, and events published while it polls
        // count as coming after it.
        if (!_started) {
            _started = true;
            _stepStart = now;
            // Events published before the latest input are not its consequences.
            if (step.IsInput())
                _inputMark = _published.size();
        }
        switch (step.kind) {
            case Kind::Wait:
                // A wait of 0 seconds ends in the frame it starts, as 0 >= 0 holds.
                return now - _stepStart >= step.seconds;
            case Kind::Tap: {
                // The finger is held only once an earlier drag has ended without lifting it. A
                // second press would send another Down before the first one's Up, so the script is
                // refused instead.
                if (_held)
                    return FingerStillHeld();
                // Looked up once, with no waiting: an element that is not tappable in this very
                // frame fails the run. A script that has to wait for a screen puts a waitFor or
                // waitForText before the tap.
                Engine::GameObject* element = _game.Ui().TappableElement(step.text);
                if (element == nullptr)
                    return Fail(ScriptNoSuchElement,
                                "\"tap\": no visible, interactable element named \"" + step.text + "\"");
                Tap(InputRouter::CentreOf(*element));
                return true;
            }
            case Kind::TapAt:
                if (_held)
                    return FingerStillHeld();
                Tap(step.from);
                return true;
            case Kind::Drag:
                if (_held)
                    return FingerStillHeld();
                // The check above does not trip over a drag still under way, because _held is set
                // only in the drag's last frame.
                return Drag(step, now);
            case Kind::Key:
                if (_held)
                    return FingerStillHeld();
                _input.OnBackKey();
                return true;
            case Kind::Release:
                if (!_held)
                    return Fail(ScriptBadStep,
                                "\"release\": no finger is held (a drag with \"release\": false holds one)");
                // The Up goes where the drag left the finger, so lifting it adds no movement of
                // its own.
                _input.OnPointerEvent(
                    {Engine::PointerPhase::Up, 0, *_held, Engine::Time::RealtimeSinceStartup()});
                _held.reset();
                return true;
            case Kind::WaitFor:
                return WaitFor(step, now);
            case Kind::Rewarded: {
                // Looked up again each frame until the button can be tapped, unlike a plain tap,
                // because the screen may take a while to show. Any text but "yes" picks the other
                // button; the reader lets only "yes" and "no" through.
                Engine::GameObject* button =
                    _game.Ui().TappableElement(step.text == "yes" ? "RewardedYes" : "RewardedNo");
                if (button != nullptr) {
                    Tap(InputRouter::CentreOf(*button));
                    return true;
                }
                if (now - _stepStart > RewardedScreenTimeout)
                    return Fail(ScriptTimedOut, "\"rewarded\": no simulated video is waiting for an answer");
                return false;
            }
            case Kind::Ad:
                // An empty hook is tested first, as calling an empty std::function throws. Without
                // a hook the step runs into the time-out below, and the answer is offered again
                // each frame until it is taken.
                if (_ads.answer && _ads.answer(step.text))
                    return true;
                if (now - _stepStart > RewardedScreenTimeout)
                    return Fail(ScriptTimedOut, "\"ad\": no ad is waiting for an answer");
                return false;
            case Kind::Focus:
                Engine::ApplicationFocus::Instance().SetFocus(step.flag);
                return true;
            case Kind::Pause:
                Engine::ApplicationFocus::Instance().SetPaused(step.flag);
                return true;
            case Kind::Screenshot:
                return Screenshot(step, now);
            case Kind::Clock:
                // Ends at once; negative ticks move the clock back.
                _game.WallClock().Advance(Engine::TimeSpan::FromTicks(step.clockTicks));
                return true;
            case Kind::WaitForText:
                return WaitForText(step, now);
            case Kind::Close:
                return Close(step, now);
        }
        // The cases above all return, so this is reached only by a kind outside the enum.
        return Fail(ScriptBadStep, "unknown step");
    }

    // Searches the recorded events instead of listening for new ones, so an event published before
    // this step began still counts. With events A, B, A and the mark at 1, a waitFor A takes index
    // 2, and a second waitFor A then needs another A.
    bool WaitFor(const ScriptStep& step, double now) {
        // The first event of that type since the latest input that no earlier waitFor took (the
        // tap that caused it counts, and several waits may follow one input in any order).
        for (std::size_t i = _inputMark; i < _published.size(); ++i) {
            if (!_matched[i] && _published[i] == step.text) {
                // Marks the event as used, so that two waits for one type need two events.
                _matched[i] = true;
                return true;
            }
        }
        // Tested after the search, so an event that arrives in the last frame still wins. The
        // comparison is strict: with a time-out of 0 the first frame has 0 seconds elapsed and
        // does not fail yet.
        if (now - _stepStart > step.seconds)
            return Fail(ScriptTimedOut,
                        fmt::format("\"waitFor\": no \"{0}\" within {1} s", step.text, step.seconds));
        return false;
    }

    // The label of the named element (in the view shown, else the first view holding one) reads
    // the expected text.
    bool WaitForText(const ScriptStep& step, double now) {
        // Fetched anew on each call, so the text compared is that of the label found in this
        // frame. A missing label fails at once; only a wrong text is waited out.
        const Engine::UI::Text* label = _game.Ui().LabelOf(step.text);
        if (label == nullptr)
            return Fail(ScriptNoSuchElement,
                        "\"waitForText\": no element named \"" + step.text + "\" with a text");
        if (label->GetText() == step.expected)
            return true;
        if (now - _stepStart > step.seconds)
            return Fail(
                ScriptTimedOut,
                fmt::format("\"waitForText\": {0} did not read \"{1}\" within {2} s (it reads \"{3}\")",
                            step.text, step.expected, step.seconds, label->GetText()));
        return false;
    }

    // Asks the desktop's way to close, then never ends: the window reads the request on the next
    // frame and the game quits, so the steps after it never run.
    bool Close(const ScriptStep& step, double now) {
        // The request is pushed once; later frames only watch the clock. Success never shows here:
        // the loop quits, this method is not called again, and the exit code stays ScriptOk.
        if (!_closeAsked) {
            const auto request = step.text == "quit" ? Engine::Window::CloseRequest::Quit
                                                     : Engine::Window::CloseRequest::Window;
            // A request that cannot be pushed ends the run with ScriptNoWindow and the reason
            // given by the window code.
            if (auto pushed = Engine::Window::PushCloseRequest(request); !pushed)
                return Fail(ScriptNoWindow, fmt::format("\"close\": {0}", pushed.Error()));
            _closeAsked = true;
            return false;
        }
        if (now - _stepStart > CloseTimeout)
            return Fail(ScriptTimedOut,
                        fmt::format("\"close\": the game did not quit within {0} s", CloseTimeout));
        return false;
    }

    // Takes at least two frames: the first asks for the picture, the later ones poll until it is
    // written. A picture that cannot be had is worth a warning, not a failed run, so both the
    // headless case and the time-out let the script go on.
    bool Screenshot(const ScriptStep& step, double now) {
        if (!_screenshot.request) {
            Engine::Log::Warning("\"screenshot\": no window, no picture");
            return true;
        }
        // The step lasts until the picture is written, so the next step cannot change the
        // screen before it is taken.
        if (!_screenshotAsked) {
            _screenshotAsked = true;
            _screenshot.request(step.text);
            return false;
        }
        // With no `pending` function there is nothing to poll, and the step ends on its second
        // frame.
        if (_screenshot.pending && _screenshot.pending()) {
            if (now - _stepStart <= ScreenshotTimeout)
                return false;
            Engine::Log::Warning("\"screenshot\": no frame was drawn for the picture");
        }
        // Cleared on the way out, or the next screenshot step would skip its request and end
        // without a picture.
        _screenshotAsked = false;
        return true;
    }

    // Sends Down and Up in the same frame at the same point, so a tap never spans frames and
    // leaves no finger state behind in this class.
    void Tap(const glm::vec2& position) {
        _input.OnPointerEvent(
            {Engine::PointerPhase::Down, 0, position, Engine::Time::RealtimeSinceStartup()});
        _input.OnPointerEvent({Engine::PointerPhase::Up, 0, position, Engine::Time::RealtimeSinceStartup()});
    }

    // Spreads a drag over frames: Down in the first, a Move in each later one, and Up with the
    // last Move unless the finger is to stay down. Even a drag of 0 seconds takes two frames,
    // since the first one only presses.
    bool Drag(const ScriptStep& drag, double now) {
        const double time = Engine::Time::RealtimeSinceStartup();
        if (!_dragging) {
            _dragging = true;
            _input.OnPointerEvent({Engine::PointerPhase::Down, 0, drag.from, time});
            return false;
        }
        // The part of the drag already done, capped at 1. With 0.3 s asked and 0.15 s gone it is
        // 0.5, which puts the finger halfway. A late frame, say at 0.4 s, is capped and lands on
        // the end point instead of past it. The test for 0 seconds avoids a division by zero.
        const double share = drag.seconds > 0.0 ? std::min(1.0, (now - _stepStart) / drag.seconds) : 1.0;
        const glm::vec2 at = drag.from + (drag.to - drag.from) * static_cast<float>(share);
        _input.OnPointerEvent({Engine::PointerPhase::Move, 0, at, time});
        if (share < 1.0)
            return false;
        // The drag is over from here on; the flag must be down again or the next drag would start
        // without its Down.
        _dragging = false;
        if (drag.flag) {
            _held = drag.to;  // the aim stays on screen for the steps that follow
            return true;
        }
        _input.OnPointerEvent({Engine::PointerPhase::Up, 0, drag.to, time});
        return true;
    }

    bool FingerStillHeld() {
        return Fail(ScriptBadStep,
                    "a finger is still down from a drag with \"release\": false: a "
                    "\"release\" step lifts it first");
    }

    // Logs the step counted from 1, records the code and returns false, so callers can write
    // `return Fail(...)` and have Frame() end the run.
    bool Fail(int code, const std::string& why) {
        Engine::Log::ErrorFormat("Script step {0}: {1}", _index + 1, why);
        _exitCode = code;
        return false;
    }

    VarnelGame& _game;
    InputRouter& _input;
    // Not a copy: the list must stay alive and unchanged while the runner plays it, as _index
    // points into it.
    const std::vector<ScriptStep>& _steps;
    ScreenshotHook _screenshot;
    AdHook _ads;
    bool _screenshotAsked = false;
    bool _closeAsked = false;
    std::size_t _index = 0;
    // Frame count at construction; the first step runs two frames later, so with 10 here it is
    // played in frame 12.
    std::int64_t _startFrame = 0;
    // Whether the step at _index has had its first frame.
    bool _started = false;
    // Unscaled time of the current step's first frame; time-outs and drag progress are measured
    // from it.
    double _stepStart = 0.0;
    bool _dragging = false;
    std::optional<glm::vec2> _held;       // where a drag left its finger down
    std::vector<std::string> _published;  // every event type so far, in order
    std::vector<bool> _matched;           // parallel: taken by a waitFor
    std::size_t _inputMark = 0;           // events published before the latest input step
    // Anything but ScriptOk means that a step has failed.
    int _exitCode = ScriptOk;
};

// Reads a script through the engine's JSON reader: every member known, every number in range.
class ScriptReader {
public:
    ScriptReader(const std::string& source, ScriptHost host) : _reader(source), _host(host) {}

    // The parts are read in a chain that stops at the first failure, and the loop over the steps
    // checks Ok() before each one, so the error returned belongs to the first problem met. "steps"
    // has to be present, though an empty array passes and gives a script that ends by itself.
    Engine::Result<Script> Read(const Json& json) {
        Script script;
        if (_reader.ExpectObject(json, "", {"screen", "seed", "consent", "steps"}) &&
            ReadScreen(json, script) && ReadSeed(json, script) && ReadConsent(json, script)) {
            const Json* steps = Engine::JsonReader::Find(json, "steps");
            if (steps == nullptr)
                _reader.Fail("steps", "missing");
            else if (!steps->is_array())
                _reader.Fail("steps", "expected an array");
            else
                for (std::size_t i = 0; i < steps->size() && _reader.Ok(); ++i)
                    ReadStep((*steps)[i], Engine::JsonReader::Index("steps", i), script.steps);
        }
        if (!_reader.Ok())
            return Engine::Result<Script>::Failure(_reader.Error());
        return Engine::Result<Script>::Success(std::move(script));
    }

private:
    // Sets both sides or neither, so a script without "screen" leaves both optionals empty. The
    // sides must be JSON integers: [1080, 1920] passes, while [1080.0, 1920] is refused because
    // 1080.0 is parsed as a float.
    bool ReadScreen(const Json& json, Script& script) {
        const Json* screen = Engine::JsonReader::Find(json, "screen");
        if (screen == nullptr)
            return true;
        const auto side = [](const Json& value) {
            return value.is_number_integer() && value >= 1 && value <= MaxScreenSide;
        };
        if (!screen->is_array() || screen->size() != 2 || !side((*screen)[0]) || !side((*screen)[1]))
            return _reader.Fail("screen",
                                fmt::format("expected [width, height] in pixels, 1 to {0}", MaxScreenSide));
        script.screenWidth = (*screen)[0].get<int>();
        script.screenHeight = (*screen)[1].get<int>();
        return true;
    }

    // The parser stores non-negative integers as unsigned, so this one test refuses -1, 1.5 and
    // strings alike, and the 64-bit read below it loses nothing.
    bool ReadSeed(const Json& json, Script& script) {
        const Json* seed = Engine::JsonReader::Find(json, "seed");
        if (seed == nullptr)
            return true;
        if (!seed->is_number_unsigned())
            return _reader.Fail("seed", "expected an integer, 0 or more");
        script.seed = seed->get<std::uint64_t>();
        return true;
    }

    bool ReadConsent(const Json& json, Script& script) {
        const Json* consent = Engine::JsonReader::Find(json, "consent");
        if (consent == nullptr)
            return true;
        // A value that is not a string compares unequal as well, so it needs no type check of its
        // own.
        if (*consent != "ask")
            return _reader.Fail("consent", "expected \"ask\"");
        script.askConsent = true;
        return true;
    }

    // Seconds of game time, 0 to MaxScriptSeconds.
    bool ReadSeconds(const Json& node, const std::string& path, double& out) {
        // The finite test matters because NaN would pass both range comparisons. `out` is written
        // only on success, so a default set by the caller stays in place until a valid number
        // replaces it.
        if (!node.is_number() || !std::isfinite(node.get<double>()) || node.get<double>() < 0.0 ||
            node.get<double>() > MaxScriptSeconds)
            return _reader.Fail(path, fmt::format("expected seconds, 0 to {0}", MaxScriptSeconds));
        out = node.get<double>();
        return true;
    }

    // Works in three passes: find the one step kind, refuse members that kind does not allow, then
    // read its value. The step is appended only at the very end, so a failure leaves the list as
    // it was.
    bool ReadStep(const Json& node, const std::string& path, std::vector<ScriptStep>& steps) {
        // Must hold an entry for each kind a script may use: a kind left out of the table is never
        // recognised. The names in the error text further down repeat this list and have to follow
        // it.
        static constexpr std::pair<const char*, Kind> Kinds[] = {{"wait", Kind::Wait},
                                                                 {"tap", Kind::Tap},
                                                                 {"tapAt", Kind::TapAt},
                                                                 {"drag", Kind::Drag},
                                                                 {"key", Kind::Key},
                                                                 {"waitFor", Kind::WaitFor},
                                                                 {"rewarded", Kind::Rewarded},
                                                                 {"ad", Kind::Ad},
                                                                 {"focus", Kind::Focus},
                                                                 {"pause", Kind::Pause},
                                                                 {"screenshot", Kind::Screenshot},
                                                                 {"clock", Kind::Clock},
                                                                 {"waitForText", Kind::WaitForText},
                                                                 {"close", Kind::Close},
                                                                 {"release", Kind::Release}};
        if (!node.is_object())
            return _reader.Fail(path, "expected an object with one step kind");
        const char* name = nullptr;
        ScriptStep step;
        // Goes through the whole table even after a match, because that is how a second kind in
        // the same step is noticed.
        for (const auto& [kindName, kind] : Kinds) {
            if (!node.contains(kindName))
                continue;
            if (name != nullptr)
                return _reader.Fail(
                    path, fmt::format("two step kinds, \"{0}\" and \"{1}\": a step does one thing", name,
                                      kindName));
            name = kindName;
            step.kind = kind;
        }
        if (name == nullptr)
            return _reader.Fail(
                path,
                "no step kind (wait, tap, tapAt, drag, key, waitFor, rewarded, ad, focus, pause, "
                "screenshot, clock, waitForText, close, release)");
        // Only these two kinds allow members next to their own name. For the others, {"tap": "X",
        // "timeout": 5} is refused here instead of the time-out being silently ignored.
        if (step.kind == Kind::WaitFor) {
            if (!_reader.ExpectObject(node, path, {"waitFor", "timeout"}))
                return false;
        } else if (step.kind == Kind::WaitForText) {
            if (!_reader.ExpectObject(node, path, {"waitForText", "text", "timeout"}) ||
                !_reader.Require(node, path, "text", step.expected))
                return false;
        } else if (!_reader.ExpectObject(node, path, {name})) {
            return false;
        }
        // The node is const, so the lookup needs a member that exists; `name` was set only after
        // contains() found it.
        const Json& value = node[name];
        // Path of the kind's own value. Errors in "timeout" use `path` instead, because that
        // member sits beside the value and not inside it.
        const std::string at = Engine::JsonReader::Member(path, name);
        switch (step.kind) {
            case Kind::Wait:
                if (!ReadSeconds(value, at, step.seconds))
                    return false;
                break;
            case Kind::Tap:
                if (!value.is_string())
                    return _reader.Fail(at, "expected an element name");
                step.text = value.get<std::string>();
                break;
            case Kind::TapAt:
                if (!_reader.Parse(value, at, step.from))
                    return false;
                break;
            case Kind::Drag:
                if (!_reader.ExpectObject(value, at, {"from", "to", "seconds", "release"}) ||
                    !_reader.Require(value, at, "from", step.from) ||
                    !_reader.Require(value, at, "to", step.to))
                    return false;
                // Set before the optional member is read, so a drag without "seconds" keeps the
                // default.
                step.seconds = DefaultDragSeconds;
                if (const Json* seconds = Engine::JsonReader::Find(value, "seconds");
                    seconds != nullptr &&
                    !ReadSeconds(*seconds, Engine::JsonReader::Member(at, "seconds"), step.seconds))
                    return false;
                if (const Json* release = Engine::JsonReader::Find(value, "release"); release != nullptr) {
                    if (!release->is_boolean())
                        return _reader.Fail(Engine::JsonReader::Member(at, "release"),
                                            "expected true or false");
                    // Inverted on purpose: the flag means "stays down". "release": false gives
                    // true, while leaving the member out keeps the flag false, and the drag then
                    // lifts its finger.
                    step.flag = !release->get<bool>();
                }
                break;
            case Kind::Key:
                // Comparing the JSON value directly also refuses numbers and objects, as they
                // never equal a string. The other fixed-word kinds below rely on the same thing.
                if (value != "back")
                    return _reader.Fail(at, "only \"back\" is known");
                step.text = "back";
                break;
            case Kind::WaitFor:
                if (!value.is_string())
                    return _reader.Fail(at, "expected an event type");
                step.text = value.get<std::string>();
                step.seconds = DefaultWaitForTimeout;
                if (const Json* timeout = Engine::JsonReader::Find(node, "timeout");
                    timeout != nullptr &&
                    !ReadSeconds(*timeout, Engine::JsonReader::Member(path, "timeout"), step.seconds))
                    return false;
                break;
            case Kind::Rewarded:
                if (value != "yes" && value != "no")
                    return _reader.Fail(at, "expected \"yes\" or \"no\"");
                step.text = value.get<std::string>();
                break;
            case Kind::Ad:
                if (value != "complete" && value != "close" && value != "error" && value != "nofill")
                    return _reader.Fail(at, "expected \"complete\", \"close\", \"error\" or \"nofill\"");
                step.text = value.get<std::string>();
                break;
            case Kind::Focus:
            case Kind::Pause:
                if (!value.is_boolean())
                    return _reader.Fail(at, "expected true or false");
                step.flag = value.get<bool>();
                break;
            case Kind::Screenshot:
                if (!value.is_string() || value.get<std::string>().empty())
                    return _reader.Fail(at, "expected a file name");
                step.text = value.get<std::string>();
                break;
            case Kind::Clock: {
                // A value that is not a string becomes nullopt here and shares the error for a
                // badly formed duration. "+PT10M" gives 600 s, which is 6,000,000,000 ticks.
                const std::optional<std::int64_t> ticks =
                    value.is_string() ? ParseIsoDuration(value.get<std::string>()) : std::nullopt;
                if (!ticks)
                    return _reader.Fail(
                        at, fmt::format("expected an ISO-8601 duration such as \"+PT10M\", up to {0} days "
                                        "either way",
                                        MaxClockDays));
                step.clockTicks = *ticks;
                break;
            }
            case Kind::WaitForText:
                if (!value.is_string() || value.get<std::string>().empty())
                    return _reader.Fail(at, "expected an element name");
                step.text = value.get<std::string>();
                step.seconds = DefaultWaitForTimeout;
                if (const Json* timeout = Engine::JsonReader::Find(node, "timeout");
                    timeout != nullptr &&
                    !ReadSeconds(*timeout, Engine::JsonReader::Member(path, "timeout"), step.seconds))
                    return false;
                break;
            case Kind::Release:
                // False is refused too: a release step has nothing to turn off.
                if (value != true)
                    return _reader.Fail(at, "expected true");
                break;
            case Kind::Close:
                if (value != "quit" && value != "window")
                    return _reader.Fail(at, "expected \"quit\" or \"window\"");
                // Headless there is no window and no desktop to ask: the run could never take
                // the route the step is there to exercise.
                if (_host == ScriptHost::Headless)
                    return _reader.Fail(at, "needs a window: a headless run has no desktop to close it");
                step.text = value.get<std::string>();
                break;
        }
        steps.push_back(std::move(step));
        return true;
    }

    Engine::JsonReader _reader;
    // Consulted only by the close step, which is refused when headless.
    ScriptHost _host;
};

}  // namespace

// Walks the text once, left to right, adding each number times its unit. "P1DT2H" adds
// 864,000,000,000 ticks for the day and 72,000,000,000 for the hours, 936,000,000,000 in all. The
// sign is set aside at the start and applied last, so the limit is the same in both directions.
std::optional<std::int64_t> ParseIsoDuration(std::string_view text) {
    constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks in one unit, in the same order as the letters in `designators`: a letter's position
    // there is the index here.
    constexpr std::int64_t Units[] = {24 * 3600 * TicksPerSecond, 3600 * TicksPerSecond, 60 * TicksPerSecond,
                                      TicksPerSecond};
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at >= text.size() || text[at++] != 'P')
        return std::nullopt;
    // Designators in order: D before T, then H, M, S; each at most once, at least one in all.
    const std::string_view designators = "DHMS";
    std::size_t next = 0;  // the first designator still allowed
    bool inTime = false;
    bool any = false;
    double total = 0.0;
    while (at < text.size()) {
        // "T" may come once and must be followed by something, so "PT" and "P1DT" are refused.
        // Raising `next` to 1 rules out days from here on.
        if (text[at] == 'T') {
            if (inTime || at + 1 >= text.size())
                return std::nullopt;
            inTime = true;
            next = std::max<std::size_t>(next, 1);
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.'))
            ++at;
        // Refuses a designator with no number, a number with no designator, and numbers longer
        // than 12 characters. The length limit also keeps the later std::stod within the range of
        // a double, so it cannot throw for size.
        if (at == start || at >= text.size() || at - start > 12)
            return std::nullopt;
        const std::string number(text.substr(start, at - start));
        // The run above may hold several dots; "1.2.3", ".5" and "5." are refused here, so
        // std::stod reads the whole of what is left.
        if (std::count(number.begin(), number.end(), '.') > 1 || number.front() == '.' ||
            number.back() == '.')
            return std::nullopt;
        // 0 for D, 1 for H, 2 for M, 3 for S; npos for any other character.
        const std::size_t unit = designators.find(text[at]);
        // Days only before T, the others only after it, each once and in order; only seconds
        // may have a fraction.
        if (unit == std::string_view::npos || unit < next || (unit == 0) == inTime ||
            (unit != 3 && number.find('.') != std::string::npos))
            return std::nullopt;
        // Moving past the unit just read enforces both order and uniqueness: after M (2) only S is
        // left, so "PT1M1M" and "PT1M1H" fail the `unit < next` test.
        next = unit + 1;
        total += std::stod(number) * static_cast<double>(Units[unit]);
        any = true;
        ++at;
    }
    // `any` catches a bare "P". The limit of 3660 days is 3,162,240,000,000,000 ticks, small
    // enough for a double to hold exactly and for the 64-bit result, so the rounding below cannot
    // overflow. Exactly 3660 days is still accepted.
    if (!any || total > static_cast<double>(MaxClockDays) * static_cast<double>(Units[0]))
        return std::nullopt;
    const auto ticks = static_cast<std::int64_t>(std::llround(total));
    return negative ? -ticks : ticks;
}

// Decides which steps move the mark that WaitFor searches from. After a kind listed here, events
// from before it no longer satisfy a waitFor; after other kinds they still do.
bool ScriptStep::IsInput() const {
    // A drag on the board is not a mark: its consequences (a level's end) may come several
    // drags later, and later drags may land after the level has ended.
    return kind == Kind::Tap || kind == Kind::TapAt || kind == Kind::Key || kind == Kind::Rewarded ||
           kind == Kind::Ad || kind == Kind::Focus || kind == Kind::Pause;
}

// `source` is only a name for error messages. Text that is not JSON fails here with the parser's
// error; the contents are judged by ScriptReader.
Engine::Result<Script> Script::FromText(const std::string& text, const std::string& source, ScriptHost host) {
    auto json = Engine::ParseJsonDocument(text, source);
    if (!json)
        return Engine::Result<Script>::Failure(json.Error());
    return ScriptReader(source, host).Read(json.Value());
}

// Opened as binary so the parser gets the bytes as they are in the file. The path doubles as the
// source name in errors.
Engine::Result<Script> Script::FromFile(const std::string& path, ScriptHost host) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Engine::Result<Script>::Failure(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path, host);
}

LoadingStepRunner::LoadingStepRunner(const Script& script, LoadingHook loading, ScreenshotHook screenshot)
    : _script(script), _loading(std::move(loading)), _screenshot(std::move(screenshot)) {}

// Called once a frame while the loading screen shows, and returns false only on failure. True
// covers both "still playing" and "the rest is for the game"; NextStep() tells how far it got.
bool LoadingStepRunner::Frame() {
    // Read once a frame, so steps that follow each other within this call start at the same
    // instant.
    const double now = Engine::Time::GameTime();
    // With nothing left to play here, time is still counted, so a loading screen that never ends
    // stops the run instead of hanging it. The count starts afresh, because _started was cleared
    // when the last step ended or was handed on.
    if (_waitingForGame || _index >= _script.steps.size()) {
        // Nothing more to play here: the loading screen must end by itself (no question open).
        if (!_started) {
            _started = true;
            _stepStart = now;
        }
        if (now - _stepStart <= LoadingScreenTimeout)
            return true;
        Engine::Log::ErrorFormat("Script step {0}: the loading screen waits for an answer no step gives",
                                 _index + 1);
        _exitCode = ScriptTimedOut;
        return false;
    }
    while (!_waitingForGame && _index < _script.steps.size()) {
        const ScriptStep& step = _script.steps[_index];
        if (!_started) {
            _started = true;
            _stepStart = now;
        }
        bool done = false;
        switch (step.kind) {
            case Kind::Wait:
                done = now - _stepStart >= step.seconds;
                break;
            case Kind::Tap:
                // Pressed again each frame until the button takes it. Until then _index stays on
                // this tap, so if the loading screen ends first, NextStep() still returns it.
                done = _loading.press && _loading.press(step.text);
                if (!done && now - _stepStart > LoadingScreenTimeout) {
                    Engine::Log::ErrorFormat(
                        "Script step {0}: \"tap\": no button named \"{1}\" on the loading screen", _index + 1,
                        step.text);
                    _exitCode = ScriptNoSuchElement;
                    return false;
                }
                break;
            case Kind::Screenshot:
                if (!_screenshot.request) {
                    Engine::Log::Warning("\"screenshot\": no window, no picture");
                    done = true;
                } else if (!_screenshotAsked) {
                    // The request and the first look at `pending` fall in different frames, as
                    // this branch leaves `done` false.
                    _screenshotAsked = true;
                    _screenshot.request(step.text);
                } else if (!(_screenshot.pending && _screenshot.pending()) ||
                           now - _stepStart > ScreenshotTimeout) {
                    // Reached when the picture is written or its time is up; either way the script
                    // goes on.
                    _screenshotAsked = false;
                    done = true;
                }
                break;
            default:
                // The index is left on this step, so the game's runner begins with it. Later
                // frames take the branch at the top and only watch the time.
                _waitingForGame = true;  // a step on the game's screens
                _started = false;
                return true;
        }
        if (!done)
            return true;
        ++_index;
        _started = false;
    }
    return true;
}

// Sets up the event output, the step runner and the event writer, then blocks in the loop until
// something asks it to quit. The script, game, input router and loop are borrowed for the length
// of the call.
int RunScript(VarnelGame& game, InputRouter& input, Engine::FrameLoop& loop, const Script& script,
              const std::string& eventsPath, ScreenshotHook screenshot,
              std::shared_ptr<AnalyticsRecorder> analytics, AdHook ads, ScriptStart start) {
    std::unique_ptr<std::ofstream> file;
    std::ostream* out = &std::cout;
    if (eventsPath != "-") {
        // Truncates what the file held before. It is opened before a step is played, so an
        // unwritable path ends the run at once.
        file = std::make_unique<std::ofstream>(eventsPath, std::ios::binary | std::ios::trunc);
        if (!*file) {
            Engine::Log::ErrorFormat("--events: {0} cannot be written", eventsPath);
            return 1;
        }
        out = file.get();
    }
    // Copied before `ads` is moved into the runner on the next line; it is needed again after the
    // loop.
    std::function<void(GameEvents*)> attach = ads.events;
    StepRunner steps(game, input, script.steps, std::move(screenshot), std::move(ads), start.firstStep);
    // These lines are recorded as well as written. The mark still stands at 0, so a waitFor that
    // comes before any input step can be met by an event from the loading screen.
    for (const auto& line : start.lines) {
        *out << line.dump() << '\n';
        steps.SawEvent(line["type"].get<std::string>());
    }
    // Built after `steps` and the output because its callback refers to both; locals are destroyed
    // in reverse order, so the writer goes first.
    GameEvents events(
        game,
        [&](const nlohmann::ordered_json& line) {
            *out << line.dump() << '\n';
            steps.SawEvent(line["type"].get<std::string>());
        },
        std::move(analytics));
    if (attach)
        attach(&events);
    // The callback holds references to locals of this function, so it must not stay registered
    // after the return.
    const int hook = loop.AddHook(Engine::FramePhase::Input, [&] {
        if (!steps.Frame())
            loop.RequestQuit();
    });
    // Returns on any quit, not just the one asked for above. A close step succeeds this way, as
    // the game quits while the step is still waiting.
    loop.RunUntilQuit();
    loop.RemoveHook(hook);
    // Takes the writer's address back while the object still exists; it is destroyed when this
    // function returns.
    if (attach)
        attach(nullptr);
    out->flush();
    return steps.ExitCode();
}

}  // namespace Varnel
