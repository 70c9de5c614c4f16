/*
 * Sends each log line to the console through spdlog and to the registered sinks. Info, Warning and
 * Error all go through Write, which holds the state's mutex for the whole delivery; the functions
 * that change sinks or console settings take the same mutex.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Information;
    std::shared_ptr<spdlog::logger> out;
    std::shared_ptr<spdlog::logger> err;

    // The loggers are constructed directly and not put in spdlog's registry, so the two can share
    // a name.
    LogState() {
        out = std::make_shared<spdlog::logger>("varnel", std::make_shared<spdlog::sinks::stdout_sink_mt>());
        err = std::make_shared<spdlog::logger>("varnel", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        out->set_pattern("[%l] %v");
        err->set_pattern("[%l] %v");
        out->flush_on(spdlog::level::info);
        err->flush_on(spdlog::level::warn);
    }
};

// A function-local static is built on first use, with thread-safe initialisation, so logging also
// works from other static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Information:
            return "information";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Information, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Relies on LogLevel being declared from least to most severe: with consoleLevel at Warning,
    // an Information line skips the console but still reaches the sinks.
    if (state.consoleEnabled && level >= state.consoleLevel) {
        switch (level) {
            case LogLevel::Information:
                // The message is passed as an argument, so braces in it are not read as format
                // fields.
                state.out->info("{}", message);
                break;
            case LogLevel::Warning:
                state.err->warn("{}", message);
                break;
            case LogLevel::Error:
                state.err->error("{}", message);
                break;
        }
    }
    // Sinks run in id order with the mutex held. A sink must not call back into Log, since
    // std::mutex is not recursive.
    for (auto& [id, sink] : state.sinks)
        sink(level, message);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Ids only count up, so a removed sink's id is not handed to a later one.
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
}

}  // namespace Engine
