/*
 * Converts between tick counts from 0001-01-01 and calendar fields, Unix time, local time and
 * ISO-8601 text. Calendar work goes through whole days counted from 1970, with kDaysTo1970
 * bridging the two origins. FromTicks clamps to the supported range, whereas FromParts rejects bad
 * fields, and ParseIso8601 relies on that for its range checks. Zone conversions ask the system
 * for the offset at a given instant.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace Engine {
namespace {

// Days from 1970-01-01 to y-m-d and back (proleptic Gregorian; H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years, or 146097 days. Division truncates towards zero, so negative years are
    // shifted first to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year from 1 March. For 1970-01-01, y is 1969, era 4, yoe 369 and doy 306, so doe
    // is 135080 and the result is 584388 + 135080 - 719468 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365, which keeps the result in 0..399. For doe
    // 135080 that is (135080 - 92 + 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. A doy of 306 gives 10, which is January, so the year goes up
    // by one again below.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

// Added to a day count from 1970 to get one from 0001-01-01, and subtracted to go back.
constexpr std::int64_t kDaysTo1970 = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;  // from 0001-01-01

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table, so it must already be in 1..12; FromParts tests it before calling.
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Seconds east of UTC that the system's rules give at this UTC instant.
std::int64_t LocalOffsetSecondsAt(std::int64_t utcTicks) {
    const std::int64_t unixTicks = utcTicks - DateTime::UnixEpochTicks;
    std::int64_t seconds = unixTicks / TimeSpan::TicksPerSecond;
    // Rounds down instead of towards zero: half a second before 1970 lies in second -1, not in
    // second 0.
    if (unixTicks % TimeSpan::TicksPerSecond < 0)
        --seconds;
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // An instant the system can't convert is treated as having no offset from UTC.
    if (localtime_r(&t, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

}  // namespace

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp(ticks, MinTicks, MaxTicks), kind);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    // The month and year tests come before DaysInMonth and guard its table lookup. A leap second,
    // written as 60, is refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    const std::int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                               minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                               millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    // The limits are applied in milliseconds, before the multiplication, so that extreme input
    // can't overflow it.
    const std::int64_t limit = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    const std::int64_t low = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    return FromTicks(UnixEpochTicks + std::clamp(milliseconds, low, limit) * TimeSpan::TicksPerMillisecond);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    const std::int64_t unixTicks = _ticks - UnixEpochTicks;
    std::int64_t ms = unixTicks / TimeSpan::TicksPerMillisecond;
    // Rounds down, so one tick before the epoch gives -1 and not 0.
    if (unixTicks % TimeSpan::TicksPerMillisecond < 0)
        --ms;
    return ms;
}

DateTime::Civil DateTime::ToCivil() const {
    Civil c{};
    CivilFromDays(_ticks / TimeSpan::TicksPerDay - kDaysTo1970, c.year, c.month, c.day);
    return c;
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}

// Sunday is 0 and Saturday 6: day 0 gives (0 + 1) % 7 = 1.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::Add(TimeSpan span) const {
    // Saturating addition followed by the clamp in FromTicks makes a huge span stop at the range
    // limit instead of wrapping.
    return FromTicks(TimeSpan::AddTicksSaturated(_ticks, span.Ticks()), _kind);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local)
        return *this;
    const std::int64_t offset = LocalOffsetSecondsAt(_ticks) * TimeSpan::TicksPerSecond;
    return FromTicks(TimeSpan::AddTicksSaturated(_ticks, offset), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc)
        return *this;
    // The offset depends on the UTC instant we are looking for: guess, then correct once.
    std::int64_t utc = _ticks - LocalOffsetSecondsAt(_ticks) * TimeSpan::TicksPerSecond;
    // Suppose the offset goes from +1 to +2 hours at 01:00 UTC. For local 01:30 the guess uses +2
    // and lands on 23:30 the day before; the offset there is +1, which gives the right answer,
    // 00:30.
    utc = _ticks - LocalOffsetSecondsAt(utc) * TimeSpan::TicksPerSecond;
    return FromTicks(utc, DateTimeKind::Utc);
}

std::string DateTime::ToIso8601() const {
    const Civil c = ToCivil();
    // The fraction is padded to seven digits, one per decimal place of a tick. Local time gets no
    // suffix, and ParseIso8601 reads text without one as local.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", c.year, c.month, c.day, Hour(),
                       Minute(), Second(), _ticks % TimeSpan::TicksPerSecond,
                       _kind == DateTimeKind::Utc ? "Z" : "");
}

Result<DateTime> DateTime::ParseIso8601(std::string_view text) {
    std::size_t at = 0;
    auto fail = [&](std::string_view what) {
        return Result<DateTime>::Failure(fmt::format("\"{}\" is not an ISO-8601 date-time: {}", text, what));
    };
    // Moves `at` and writes `out` only when all the digits are there.
    auto digits = [&](int count, int& out) {
        if (at + static_cast<std::size_t>(count) > text.size())
            return false;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char ch = text[at + static_cast<std::size_t>(i)];
            if (ch < '0' || ch > '9')
                return false;
            value = value * 10 + (ch - '0');
        }
        at += static_cast<std::size_t>(count);
        out = value;
        return true;
    };
    // Consumes the character only on a match, so it serves for optional characters as well as
    // required ones.
    auto expect = [&](char ch) {
        if (at < text.size() && text[at] == ch) {
            ++at;
            return true;
        }
        return false;
    };

    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(4, year) || !expect('-') || !digits(2, month) || !expect('-') || !digits(2, day))
        return fail("expected yyyy-MM-dd");
    std::int64_t fraction = 0;
    // A date alone is accepted and means midnight.
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        ++at;
        if (!digits(2, hour) || !expect(':') || !digits(2, minute))
            return fail("expected HH:mm after the date");
        if (expect(':') && !digits(2, second))
            return fail("expected two digits of seconds");
        if (expect('.') || expect(',')) {
            int count = 0;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                // Digits after the seventh are consumed but dropped, so the fraction is cut off,
                // not rounded.
                if (count < 7)
                    fraction = fraction * 10 + (text[at] - '0');
                ++count;
                ++at;
            }
            if (count == 0)
                return fail("expected digits after the decimal sign");
            // Scales a short fraction up to ticks: ".25" is read as 25 and becomes 2500000.
            for (int i = count; i < 7; ++i)
                fraction *= 10;
        }
    }
    // Local is provisional: it stays if no zone follows, while a zone below turns the result into
    // UTC.
    auto parts = FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Local);
    if (!parts)
        return fail("a field is out of range");
    DateTime result = parts->AddTicks(fraction);

    if (at == text.size())
        return Result<DateTime>::Success(result);
    if (expect('Z') || expect('z')) {
        if (at != text.size())
            return fail("unexpected text after the zone");
        return Result<DateTime>::Success(FromTicks(result._ticks, DateTimeKind::Utc));
    }
    if (text[at] == '+' || text[at] == '-') {
        const int sign = text[at] == '+' ? 1 : -1;
        ++at;
        int oh = 0, om = 0;
        if (!digits(2, oh))
            return fail("expected the zone offset as hh:mm");
        // The colon is optional, so both +02:00 and +0200 are read.
        expect(':');
        if (!digits(2, om) || oh > 14 || om > 59 || at != text.size())
            return fail("expected the zone offset as hh:mm");
        // The sign covers the minutes too: -03:30 is minus three and a half hours.
        const std::int64_t offset = sign * (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute);
        // Local time is ahead of UTC for a positive offset, so the offset is subtracted:
        // 12:00+02:00 becomes 10:00 UTC.
        return Result<DateTime>::Success(FromTicks(result._ticks - offset, DateTimeKind::Utc));
    }
    return fail("unexpected text after the time");
}

}  // namespace Engine
