#include "app/varnel/ScriptRunner.h"

#include "app/varnel/GameEvents.h"
#include "app/varnel/InputRouter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/GameUiQuery.h"
#include "game/Scene/VarnelGame.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace Varnel {
namespace {

using Json = nlohmann::json;

// Answering a simulated video waits at most this long for its screen to show.
constexpr double RewardedScreenTimeout = 10.0;  // s of game time
constexpr double ScreenshotTimeout = 2.0;       // s of game time a picture may wait for its frame

bool IsPoint(const Json& value) {
    return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}
glm::vec2 Point(const Json& value) {
    return {value[0].get<float>(), value[1].get<float>()};
}

// One step in progress.
class StepRunner {
public:
    StepRunner(VarnelGame& game, InputRouter& input, const Json& steps, ScreenshotHook screenshot)
        : _game(game), _input(input), _steps(steps), _screenshot(std::move(screenshot)) {}

    // Called once a frame in the input phase; false once the run is over (see ExitCode()).
    bool Frame() {
        // The first frame shows the home screen: a script starts from there.
        if (Engine::Time::FrameCount() < 2)
            return true;
        while (_index < _steps.size()) {
            if (!RunStep(_steps[_index]))
                return _exitCode == ScriptOk;  // the step continues next frame, or the run failed
            ++_index;
            _started = false;
        }
        return false;
    }
    int ExitCode() const { return _exitCode; }
    void SawEvent(const std::string& type) {
        _published.push_back(type);
        _matched.push_back(false);
    }

private:
    static bool IsInput(const Json& step) {
        // A drag on the board is not a mark: its consequences (a level's end) may come several
        // drags later, and later drags may land after the level has ended.
        return step.is_object() && (step.contains("tap") || step.contains("tapAt") || step.contains("key") ||
                                    step.contains("rewarded"));
    }

    // True when the step is over this frame.
    bool RunStep(const Json& step) {
        const double now = Engine::Time::GameTime();
        if (!_started) {
            _started = true;
            _stepStart = now;
            // Events published before the latest input are not its consequences.
            if (IsInput(step))
                _inputMark = _published.size();
        }
        if (!step.is_object() || step.size() < 1)
            return Fail(ScriptBadStep, "not an object with one step kind");
        if (auto it = step.find("wait"); it != step.end()) {
            if (!it->is_number() || it->get<double>() < 0.0)
                return Fail(ScriptBadStep, "\"wait\": expected seconds, 0 or more");
            return now - _stepStart >= it->get<double>();
        }
        if (auto it = step.find("tap"); it != step.end()) {
            if (!it->is_string())
                return Fail(ScriptBadStep, "\"tap\": expected an element name");
            Engine::GameObject* element = _game.Ui().TappableElement(it->get<std::string>());
            if (element == nullptr)
                return Fail(ScriptNoSuchElement, "\"tap\": no visible, interactable element named \"" +
                                                     it->get<std::string>() + "\"");
            Tap(InputRouter::CentreOf(*element));
            return true;
        }
        if (auto it = step.find("tapAt"); it != step.end()) {
            if (!IsPoint(*it))
                return Fail(ScriptBadStep, "\"tapAt\": expected [x, y] in pixels");
            Tap(Point(*it));
            return true;
        }
        if (auto it = step.find("drag"); it != step.end())
            return Drag(*it, now);
        if (auto it = step.find("key"); it != step.end()) {
            if (*it != "back")
                return Fail(ScriptBadStep, "\"key\": only \"back\" is known");
            _input.OnBackKey();
            return true;
        }
        if (auto it = step.find("waitFor"); it != step.end()) {
            if (!it->is_string())
                return Fail(ScriptBadStep, "\"waitFor\": expected an event type");
            const double timeout = step.value("timeout", 30.0);
            const std::string type = it->get<std::string>();
            // The first event of that type since the latest input that no earlier waitFor took (the
            // tap that caused it counts, and several waits may follow one input in any order).
            for (std::size_t i = _inputMark; i < _published.size(); ++i) {
                if (!_matched[i] && _published[i] == type) {
                    _matched[i] = true;
                    return true;
                }
            }
            if (now - _stepStart > timeout)
                return Fail(ScriptTimedOut,
                            fmt::format("\"waitFor\": no \"{0}\" within {1} s", type, timeout));
            return false;
        }
        if (auto it = step.find("rewarded"); it != step.end()) {
            if (*it != "yes" && *it != "no")
                return Fail(ScriptBadStep, "\"rewarded\": expected \"yes\" or \"no\"");
            Engine::GameObject* button =
                _game.Ui().TappableElement(*it == "yes" ? "RewardedYes" : "RewardedNo");
            if (button != nullptr) {
                Tap(InputRouter::CentreOf(*button));
                return true;
            }
            if (now - _stepStart > RewardedScreenTimeout)
                return Fail(ScriptTimedOut, "\"rewarded\": no simulated video is waiting for an answer");
            return false;
        }
        if (auto it = step.find("screenshot"); it != step.end()) {
            if (!it->is_string() || it->get<std::string>().empty())
                return Fail(ScriptBadStep, "\"screenshot\": expected a file name");
            if (!_screenshot.request) {
                Engine::Log::Warning("\"screenshot\": no window, no picture");
                return true;
            }
            // The step lasts until the picture is written, so the next step cannot change the
            // screen before it is taken.
            if (!_screenshotAsked) {
                _screenshotAsked = true;
                _screenshot.request(it->get<std::string>());
                return false;
            }
            if (_screenshot.pending && _screenshot.pending()) {
                if (now - _stepStart <= ScreenshotTimeout)
                    return false;
                Engine::Log::Warning("\"screenshot\": no frame was drawn for the picture");
            }
            _screenshotAsked = false;
            return true;
        }
        return Fail(ScriptBadStep, "unknown step " + step.dump());
    }

    void Tap(const glm::vec2& position) {
        _input.OnPointerEvent(
            {Engine::PointerPhase::Down, 0, position, Engine::Time::RealtimeSinceStartup()});
        _input.OnPointerEvent({Engine::PointerPhase::Up, 0, position, Engine::Time::RealtimeSinceStartup()});
    }

    bool Drag(const Json& drag, double now) {
        if (!drag.is_object() || !IsPoint(drag.value("from", Json())) || !IsPoint(drag.value("to", Json())))
            return Fail(ScriptBadStep,
                        "\"drag\": expected {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
        const glm::vec2 from = Point(drag["from"]);
        const glm::vec2 to = Point(drag["to"]);
        const double seconds = std::max(0.0, drag.value("seconds", 0.3));
        const double time = Engine::Time::RealtimeSinceStartup();
        if (!_dragging) {
            _dragging = true;
            _input.OnPointerEvent({Engine::PointerPhase::Down, 0, from, time});
            return false;
        }
        const double share = seconds > 0.0 ? std::min(1.0, (now - _stepStart) / seconds) : 1.0;
        const glm::vec2 at = from + (to - from) * static_cast<float>(share);
        _input.OnPointerEvent({Engine::PointerPhase::Move, 0, at, time});
        if (share < 1.0)
            return false;
        _input.OnPointerEvent({Engine::PointerPhase::Up, 0, to, time});
        _dragging = false;
        return true;
    }

    bool Fail(int code, const std::string& why) {
        Engine::Log::ErrorFormat("Script step {0}: {1}", _index + 1, why);
        _exitCode = code;
        return false;
    }

    VarnelGame& _game;
    InputRouter& _input;
    const Json& _steps;
    ScreenshotHook _screenshot;
    bool _screenshotAsked = false;
    std::size_t _index = 0;
    bool _started = false;
    double _stepStart = 0.0;
    bool _dragging = false;
    std::vector<std::string> _published;  // every event type so far, in order
    std::vector<bool> _matched;           // parallel: taken by a waitFor
    std::size_t _inputMark = 0;           // events published before the latest input step
    int _exitCode = ScriptOk;
};

}  // namespace

Engine::Result<Script> Script::FromText(const std::string& text, const std::string& source) {
    const Json json = Json::parse(text, nullptr, false);
    auto fail = [&](const std::string& what) {
        return Engine::Result<Script>::Failure(source + ": " + what);
    };
    if (json.is_discarded() || !json.is_object())
        return fail("not a JSON object");
    Script script;
    if (auto it = json.find("screen"); it != json.end()) {
        if (!IsPoint(*it) || !(*it)[0].is_number_integer() || !(*it)[1].is_number_integer() || (*it)[0] < 1 ||
            (*it)[1] < 1 || (*it)[0] > 8192 || (*it)[1] > 8192)
            return fail("member \"screen\": expected [width, height] in pixels, 1 to 8192");
        script.screenWidth = (*it)[0].get<int>();
        script.screenHeight = (*it)[1].get<int>();
    }
    if (auto it = json.find("seed"); it != json.end()) {
        if (!it->is_number_unsigned())
            return fail("member \"seed\": expected an integer, 0 or more");
        script.seed = it->get<std::uint64_t>();
    }
    auto steps = json.find("steps");
    if (steps == json.end() || !steps->is_array())
        return fail("member \"steps\": expected an array");
    script.steps = *steps;
    return Engine::Result<Script>::Success(std::move(script));
}

Engine::Result<Script> Script::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Engine::Result<Script>::Failure(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path);
}

int RunScript(VarnelGame& game, InputRouter& input, Engine::FrameLoop& loop, const Script& script,
              const std::string& eventsPath, ScreenshotHook screenshot,
              std::shared_ptr<AnalyticsRecorder> analytics) {
    std::unique_ptr<std::ofstream> file;
    std::ostream* out = &std::cout;
    if (eventsPath != "-") {
        file = std::make_unique<std::ofstream>(eventsPath, std::ios::binary | std::ios::trunc);
        if (!*file) {
            Engine::Log::ErrorFormat("--events: {0} cannot be written", eventsPath);
            return 1;
        }
        out = file.get();
    }
    StepRunner steps(game, input, script.steps, std::move(screenshot));
    GameEvents events(
        game,
        [&](const nlohmann::ordered_json& line) {
            *out << line.dump() << '\n';
            steps.SawEvent(line["type"].get<std::string>());
        },
        std::move(analytics));
    const int hook = loop.AddHook(Engine::FramePhase::Input, [&] {
        if (!steps.Frame())
            loop.RequestQuit();
    });
    loop.RunUntilQuit();
    loop.RemoveHook(hook);
    out->flush();
    return steps.ExitCode();
}

}  // namespace Varnel
