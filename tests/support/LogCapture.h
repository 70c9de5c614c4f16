/*
 * Hooks a sink into the engine's log on construction, gathers what it receives in a list that the
 * queries scan, and unhooks it on destruction.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace Testing {

// Records every log line while alive and keeps the console quiet, so a test can assert the
// exact texts the game logs.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        Engine::Log::SetConsoleEnabled(false);
        // The text arrives as a view, so it is copied to stay valid after the call.
        _id = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) {
            _lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() {
        Engine::Log::RemoveSink(_id);
        Engine::Log::SetConsoleEnabled(true);
    }
    // The sink holds `this`, and a copy would remove the same `_id` a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    // The sink stays registered, so later lines are still recorded.
    void Clear() { _lines.clear(); }

    int Count(Engine::LogLevel level) const {
        int n = 0;
        for (auto& l : _lines)
            n += l.level == level ? 1 : 0;
        return n;
    }
    // Needs the level and the whole text to match; ContainsSubstring ignores the level.
    bool Contains(Engine::LogLevel level, const std::string& text) const {
        for (auto& l : _lines)
            if (l.level == level && l.text == text)
                return true;
        return false;
    }
    bool ContainsSubstring(const std::string& part) const {
        for (auto& l : _lines)
            if (l.text.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    std::vector<Line> _lines;
    int _id = 0;
};

}  // namespace Testing
