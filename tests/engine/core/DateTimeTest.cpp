/*
 * Tests calendar dates, time spans, ISO-8601 text, local time conversion and the wall clocks. Most
 * cases build a date with At, apply one operation and compare parts or raw ticks, a tick being 100
 * ns counted from the start of year 1. A date also carries a kind, UTC or local, which decides how
 * conversions and clocks treat it. Arithmetic must saturate at the limits, while impossible parts
 * and bad text must be refused. The time zone tests change the process environment and put it back
 * afterwards.
 */
#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::FakeWallClock;
using Engine::TimeSpan;

// The parts must form a real date, since the optional is dereferenced without a check.
// Milliseconds are fixed at 0; tests that need finer values add them afterwards.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, DateTimeKind kind = DateTimeKind::Utc) {
    return *DateTime::FromParts(y, mo, d, h, mi, s, 0, kind);
}

TEST(DateTime, PartsAndTicksAgreeWithTheDotNetCalendar) {
    // Weekdays count from Sunday as 0. One second is 10,000,000 ticks, so the last row, at the
    // start of the calendar's final second, lies 9,999,999 below the maximum.
    struct Case {
        int y, mo, d, h, mi, s;
        std::int64_t ticks;
        int dayOfWeek;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1},                            // a Monday
        {1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks, 4},  // a Thursday
        {2024, 1, 1, 0, 0, 0, 638'396'640'000'000'000, 1},
        {2024, 2, 29, 23, 59, 59, 638'448'479'990'000'000, 4},  // leap day
        {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - 9'999'999, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const DateTime t = At(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks);
        // Goes the other way as well, so that splitting ticks into parts must undo the composition
        // above.
        const DateTime back = DateTime::FromTicks(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
    }
}

TEST(DateTime, OutOfRangePartsAreRejected) {
    // 2023 is not divisible by 4, and 1900 is divisible by 100 but not by 400, so neither has a 29
    // February. 2000 is divisible by 400 and is accepted below.
    struct Case {
        int y, mo, d, h, mi, s, ms;
    } cases[] = {{0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
                 {1900, 2, 29, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
                 {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 0, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), std::nullopt)
            << c.y << "-" << c.mo;
    EXPECT_TRUE(DateTime::FromParts(2000, 2, 29).has_value());
}

TEST(DateTime, ArithmeticDifferencesAndDatePart) {
    const DateTime start = At(2024, 3, 10, 22, 30, 0);
    // 22:30 plus 90 minutes is midnight, and the extra half minute gives 00:00:30 on the 11th, so
    // day, hour and second all have to carry.
    const DateTime later = start.AddMinutes(90.5);
    EXPECT_EQ(later.Day(), 11);
    EXPECT_EQ(later.Hour(), 0);
    EXPECT_EQ(later.Second(), 30);
    EXPECT_DOUBLE_EQ((later - start).TotalMinutes(), 90.5);
    EXPECT_DOUBLE_EQ((start - later).TotalMinutes(), -90.5);
    EXPECT_EQ(start.AddSeconds(0.25).Millisecond(), 250);
    EXPECT_EQ(start.Date(), At(2024, 3, 10));
    EXPECT_EQ(later.Date().TimeOfDay(), TimeSpan());
    EXPECT_LT(start, later);
    EXPECT_EQ(start.AddDays(1) - start, TimeSpan::FromHours(24));
    // Saturates instead of wrapping at both ends of the calendar.
    EXPECT_EQ(start.AddDays(1e9).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(start.AddMinutes(-1e15).Ticks(), 0);
    EXPECT_EQ(DateTime::FromTicks(-5).Ticks(), 0);
    // NaN has no sensible limit to saturate to, so it leaves the date unchanged.
    EXPECT_EQ(start.AddMinutes(std::nan("")), start);
}

TEST(TimeSpan, ComponentsTruncateAndTotalsAreFractional) {
    // The sum is 26 h 3 min 4.5 s, which splits into 1 day, 2 h, 3 min, 4 s and 500 ms. The totals
    // instead express the whole span in one unit.
    const TimeSpan span = TimeSpan::FromHours(26) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4.5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 26 * 60 + 3 + 4.5 / 60);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 26 * 3600 + 184.5);
    // -90 minutes truncates towards zero, into -1 hour and -30 minutes, with the sign on both
    // parts. Duration drops the sign.
    const TimeSpan negative = -TimeSpan::FromMinutes(90);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(negative.Duration(), TimeSpan::FromMinutes(90));
    // Spans saturate too: neither a huge double nor one tick added to the maximum may wrap round
    // to a negative value.
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), INT64_MAX);
    EXPECT_EQ((TimeSpan(INT64_MAX) + TimeSpan(1)).Ticks(), INT64_MAX);
}

TEST(DateTime, Iso8601RoundTripsAndReportsBadText) {
    // 1,234,567 ticks are 0.1234567 s. All seven decimals have to be written, or the round trip
    // would lose ticks.
    const DateTime utc = At(2024, 3, 5, 14, 7, 9).AddTicks(1'234'567);
    EXPECT_EQ(utc.ToIso8601(), "2024-03-05T14:07:09.1234567Z");
    auto back = DateTime::ParseIso8601(utc.ToIso8601());
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(back.Value(), utc);
    EXPECT_EQ(back.Value().Kind(), DateTimeKind::Utc);

    // Text without a zone is read as local time, with midnight if the time is missing. An offset
    // is subtracted to reach UTC: 14:07:09+02:00 becomes 12:07:09, and 00:30-01:30 becomes 02:00.
    struct Good {
        const char* text;
        DateTime expected;
    } goods[] = {
        {"2024-03-05", At(2024, 3, 5, 0, 0, 0, DateTimeKind::Local)},
        {"2024-03-05T14:07", At(2024, 3, 5, 14, 7, 0, DateTimeKind::Local)},
        {"2024-03-05 14:07:09.5", At(2024, 3, 5, 14, 7, 9, DateTimeKind::Local).AddMilliseconds(500)},
        {"2024-03-05T14:07:09+02:00", At(2024, 3, 5, 12, 7, 9)},
        {"2024-03-05T00:30:00-01:30", At(2024, 3, 5, 2, 0, 0)},
    };
    for (const auto& g : goods) {
        auto parsed = DateTime::ParseIso8601(g.text);
        ASSERT_TRUE(parsed.Ok()) << g.text << ": " << parsed.Error();
        EXPECT_EQ(parsed.Value(), g.expected) << g.text;
        EXPECT_EQ(parsed.Value().Kind(), g.expected.Kind()) << g.text;
    }
    // Covers unpadded fields, a day and an hour that don't exist, trailing text, a decimal point
    // without digits and a one-digit offset.
    for (const char* bad : {"", "2024-3-5", "2024-02-30", "2024-03-05T25:00", "2024-03-05T10:00Zjunk",
                            "2024-03-05T10:00:00.", "2024-03-05T10:00+2", "yesterday"}) {
        auto parsed = DateTime::ParseIso8601(bad);
        EXPECT_FALSE(parsed.Ok()) << bad;
        EXPECT_NE(parsed.Error().find("is not an ISO-8601 date-time"), std::string::npos) << parsed.Error();
    }
}

// Uses a POSIX TZ rule (no zone database needed): UTC+1, UTC+2 in summer.
class LocalTimeZone : public testing::Test {
protected:
    // The old value is copied into a string because the pointer from getenv may not survive
    // setenv.
    void SetUp() override {
        const char* old = std::getenv("TZ");
        if (old != nullptr)
            _saved = old;
        // POSIX counts offsets westwards, so -1 means one hour ahead of UTC. Summer time runs from
        // the last Sunday in March to the last Sunday in October. The tzset call then makes the C
        // library take the new rule over.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    // An unset TZ and an empty one mean different things, so a variable that wasn't there before
    // is removed rather than set to empty text.
    void TearDown() override {
        if (_saved)
            setenv("TZ", _saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> _saved;
};

TEST_F(LocalTimeZone, ConvertsWithTheSystemRules) {
    const DateTime winter = At(2024, 1, 15, 12, 0, 0);
    const DateTime summer = At(2024, 7, 15, 12, 0, 0);
    EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
    EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
    EXPECT_EQ(summer.ToLocalTime().Kind(), DateTimeKind::Local);
    // The way back has to apply the summer offset again: 12:00 UTC is 14:00 local, and 14:00 less
    // two hours is 12:00.
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
    EXPECT_EQ(winter.ToLocalTime().ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(winter.ToUniversalTime(), winter);
}

TEST(FakeWallClock, MovesOnlyWhenToldAndKeepsAFixedLocalOffset) {
    // 23:00 UTC plus the two-hour offset is 01:00 on the following day, so the local day changes
    // as well.
    FakeWallClock clock(At(2024, 5, 1, 23, 0, 0), TimeSpan::FromHours(2));
    EXPECT_EQ(clock.UtcNow(), At(2024, 5, 1, 23, 0, 0));
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.Now().Day(), 2);
    EXPECT_EQ(clock.Now().Hour(), 1);
    clock.Advance(TimeSpan::FromMinutes(61));
    EXPECT_EQ(clock.UtcNow(), At(2024, 5, 2, 0, 1, 0));
    // Set looks at the kind of its argument: 08:00 local is stored as 06:00 UTC.
    clock.Set(At(2024, 6, 1, 8, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(clock.UtcNow(), At(2024, 6, 1, 6, 0, 0));

    Engine::SystemWallClock system;
    EXPECT_GT(system.UtcNow().Year(), 2020);
    // The two readings may be taken in either order, so the difference can be negative; Duration
    // makes the bound hold both ways.
    EXPECT_LE((system.UtcNow() - system.UtcNow()).Duration(), TimeSpan::FromSeconds(1));
}

}  // namespace
