#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Information, Warning, Error };

// The engine's log: three levels over spdlog. Information goes to standard output, warnings
// and errors to standard error. The texts the game logs are part of its behaviour, so tests
// listen to the log through a sink instead of scraping the console.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void InfoFormat(fmt::format_string<Args...> format, Args&&... args) {
        Info(fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void WarningFormat(fmt::format_string<Args...> format, Args&&... args) {
        Warning(fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void ErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
        Error(fmt::format(format, std::forward<Args>(args)...));
    }

    // Adds a listener that sees every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lowest level written to the console (sinks see everything). Default: Information.
    static void SetConsoleLevel(LogLevel level);
    // Turns the console off entirely (sinks still see every line), e.g. while tests capture.
    static void SetConsoleEnabled(bool enabled);
};

const char* ToString(LogLevel level);

}  // namespace Engine
