/*
 * Wraps a single signed tick count as a small value type. Factories turn whole ticks or fractional
 * units into that count, and the accessors split it into components or express it as a fractional
 * total. Arithmetic returns new values and saturates, so callers need no overflow checks of their
 * own.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace Engine {

// A signed duration in ticks of 100 ns (the unit of persisted date-times). Conversions from
// fractional units round to the nearest tick and saturate at the representable range; NaN is 0.
class TimeSpan {
public:
    // Each constant builds on the one before, so one second is 10,000,000 ticks and one day
    // 864,000,000,000.
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // The double factories share FromUnits and differ only in the ticks per unit: 1.5 hours gives
    // 54,000,000,000 ticks.
    static TimeSpan FromDays(double days) { return FromUnits(days, TicksPerDay); }
    static TimeSpan FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
    static TimeSpan FromMilliseconds(double ms) { return FromUnits(ms, TicksPerMillisecond); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    // Components, truncated toward zero like the ticks themselves: Hours() is 0..23 (negative for a
    // negative span), Minutes() and Seconds() 0..59, Milliseconds() 0..999.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // Dividing first drops the smaller units, and the remainder drops the larger ones. Minus 90
    // minutes gives Hours() -1 and Minutes() -30, so the parts still add up to the whole.
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }

    // The count becomes a double before the division, which keeps the fraction: 90 minutes is 1.5
    // total hours. Beyond 2^53 ticks, about 28 years, single ticks may be lost.
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    TimeSpan Duration() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    // Built on the binary operators, so these saturate as well.
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    // Orders by the tick count; defaulting it also supplies == and !=.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // Saturating tick arithmetic shared with DateTime.
    static std::int64_t AddTicksSaturated(std::int64_t a, std::int64_t b);

private:
    static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit);
    std::int64_t _ticks = 0;
};

}  // namespace Engine
