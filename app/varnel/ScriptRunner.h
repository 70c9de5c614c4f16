#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class VarnelGame;
namespace Engine {
class FrameLoop;
}

namespace Varnel {

class AnalyticsRecorder;
class InputRouter;

// A script of inputs (format: docs/scripting.md): the screen and seed it wants, and its steps.
struct Script {
    std::optional<int> screenWidth;  // px
    std::optional<int> screenHeight;
    std::optional<std::uint64_t> seed;
    nlohmann::json steps = nlohmann::json::array();

    static Engine::Result<Script> FromText(const std::string& text, const std::string& source);
    static Engine::Result<Script> FromFile(const std::string& path);
};

// Exit codes of a scripted run.
constexpr int ScriptOk = 0;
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

int RunScript(VarnelGame& game, InputRouter& input, Engine::FrameLoop& loop, const Script& script,
              const std::string& eventsPath, ScreenshotHook screenshot = {},
              std::shared_ptr<AnalyticsRecorder> analytics = {});

}  // namespace Varnel
