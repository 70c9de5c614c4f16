#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Varnel {

// How long the process has been running, counted from the kernel's start of it, so that the
// dynamic loader and everything before main count too.
class StartupClock {
public:
    // The start time field (clock ticks since boot) of a /proc/<pid>/stat text; none when the text
    // is not one. The command name in parentheses may hold spaces and parentheses of its own.
    static std::optional<std::uint64_t> StartTicks(std::string_view stat);
    // Milliseconds since this process started; none where /proc or the boot clock cannot tell.
    static std::optional<std::int64_t> MillisecondsSinceStart();
};

// The start-up figures of a run with a loading screen, each logged once: the first frame the
// loading screen presents, and the first frame the home screen takes input.
class StartupFigures {
public:
    // True the first time only (the figure was logged then).
    bool FirstFramePresented();
    bool HomeInteractive();

private:
    static void UnknownStart();
    bool _firstFrame = false;
    bool _home = false;
};

}  // namespace Varnel
