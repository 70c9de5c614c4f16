/*
 * Works out how long the process has been alive by comparing the start time the kernel keeps for
 * it with the current boot clock, and logs that age at two start-up milestones. The text of
 * /proc/self/stat goes through the field parser, and the resulting ticks are converted to
 * milliseconds and subtracted from now. Any failure on the way gives an empty optional, which the
 * milestones report as a warning instead of a figure.
 */
#include "app/varnel/StartupClock.h"

#include "engine/core/Log.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace Varnel {

std::optional<std::uint64_t> StartupClock::StartTicks(std::string_view stat) {
    // "pid (comm) state ppid ... starttime ...": the start time is the 22nd field, the 20th after
    // the command name's closing parenthesis (the last one in the text).
    const std::size_t close = stat.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = stat.substr(close + 1);
    constexpr int StartTimeAfterName = 20;
    // There is no end condition: the loop returns at field 20, or earlier when the text runs out
    // of fields.
    for (int field = 1;; ++field) {
        const std::size_t begin = rest.find_first_not_of(" \n");
        if (begin == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(begin);
        // When the field is the last text there is no separator after it, and the minimum turns
        // npos into the remaining length.
        const std::size_t end = std::min(rest.find_first_of(" \n"), rest.size());
        if (field == StartTimeAfterName) {
            std::uint64_t ticks = 0;
            const auto [last, error] = std::from_chars(rest.data(), rest.data() + end, ticks);
            // The number must fill the whole field, so "12x" is refused rather than read as 12.
            if (error != std::errc() || last != rest.data() + end)
                return std::nullopt;
            return ticks;
        }
        rest.remove_prefix(end);
    }
}

std::optional<std::int64_t> StartupClock::MillisecondsSinceStart() {
    std::ifstream file("/proc/self/stat");
    if (!file)
        return std::nullopt;
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto ticks = StartTicks(stat);
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    // CLOCK_BOOTTIME counts from boot and includes suspended time, as the kernel's start time
    // does; CLOCK_MONOTONIC would fall behind after a suspend.
    if (!ticks || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return std::nullopt;
    const std::int64_t nowMs = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    // Multiplying before dividing keeps the fraction of a second: 12345 ticks at 100 per second
    // give 123450 ms.
    const std::int64_t startMs =
        static_cast<std::int64_t>(*ticks * 1000 / static_cast<std::uint64_t>(perSecond));
    return nowMs - startMs;
}

bool StartupFigures::FirstFramePresented() {
    if (_firstFrame)
        return false;
    // Set before the clock is read, so an unknown start also uses up the one report: the warning
    // appears once and the call still returns true.
    _firstFrame = true;
    if (const auto elapsed = StartupClock::MillisecondsSinceStart())
        Engine::Log::InfoFormat("Start-up: first frame after {0} ms", *elapsed);
    else
        UnknownStart();
    return true;
}

bool StartupFigures::HomeInteractive() {
    if (_home)
        return false;
    _home = true;
    if (const auto elapsed = StartupClock::MillisecondsSinceStart())
        Engine::Log::InfoFormat("Start-up: home interactive after {0} ms", *elapsed);
    else
        UnknownStart();
    return true;
}

void StartupFigures::UnknownStart() {
    Engine::Log::Warning("Start-up: the process's start time is unknown");
}

}  // namespace Varnel
