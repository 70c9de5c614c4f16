/*
 * Checks how the process start time is taken from a stat line, with whole, cut-short and malformed
 * lines, and that the time since this process started is plausible.
 */
#include "app/varnel/StartupClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The start time is the 22nd field; the command name may hold spaces and parentheses.
TEST(StartupClockTest, ReadsTheStartTimeOfAStatLine) {
    // The S is field 3 and the numbers 1 to 18 are fields 4 to 21, which puts 424242 in field 22.
    // Counting must start after the last closing parenthesis.
    const std::string tail = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 424242 999 7\n";
    struct Case {
        std::string stat;
        std::optional<std::uint64_t> ticks;
    };
    const Case cases[] = {
        {"1234 (varnel)" + tail, 424242},
        {"1234 (my game) (2))" + tail, 424242},
        {"1234 (varnel) S 1 2 3", std::nullopt},            // cut short
        {"1234 varnel S 1 2 3 4 5 6 7 8 9", std::nullopt},  // no command name
        {"1234 (varnel) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 -5 9", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Varnel::StartupClock::StartTicks(c.stat), c.ticks) << c.stat;
}

TEST(StartupClockTest, ThisProcessHasBeenRunningForAShortWhile) {
    const auto elapsed = Varnel::StartupClock::MillisecondsSinceStart();
    ASSERT_TRUE(elapsed.has_value());
    EXPECT_GE(*elapsed, 0);
    EXPECT_LT(*elapsed, 10LL * 60 * 1000);
}

}  // namespace
