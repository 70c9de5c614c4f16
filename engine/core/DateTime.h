#pragma once

#include "engine/core/Result.h"
#include "engine/core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class DateTimeKind { Utc, Local };

// A calendar date and time as ticks of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian), the
// form persisted values store. The kind says whether the ticks count UTC or the device's local
// wall-clock time; comparisons and differences look at the ticks only, as the persisted values do.
// Arithmetic saturates at the range 0001-01-01 .. 9999-12-31 23:59:59.9999999.
class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;

    // Ticks outside the range are clamped into it.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Utc);
    static bool IsValidTicks(std::int64_t ticks) { return ticks >= MinTicks && ticks <= MaxTicks; }
    // nullopt when a part is out of range (month 1..12, day within the month, hour 0..23, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);  // UTC
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue(DateTimeKind kind = DateTimeKind::Utc) { return FromTicks(MaxTicks, kind); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    std::int64_t ToUnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const {
        return _ticks <=> other._ticks;
    }

    // Conversions through the system's time-zone rules (TZ).
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // "2024-03-05T14:07:09.1234567Z" for UTC, without the "Z" for local time.
    std::string ToIso8601() const;
    // Reads "yyyy-MM-dd", "yyyy-MM-ddTHH:mm[:ss[.fffffff]]" (a space may replace the T) with an
    // optional "Z" (UTC) or "+hh:mm"/"-hh:mm" (converted to UTC); without either it is local time.
    static Result<DateTime> ParseIso8601(std::string_view text);

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {}
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Utc;
};

}  // namespace Engine
