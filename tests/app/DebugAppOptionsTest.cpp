/*
 * Feeds argument lists to ParseAppOptions and checks when a debug level is accepted, what it is
 * read as, and that the help mentions it.
 */
#include "app/varnel/AppOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Varnel {
namespace {

struct OptionsCase {
    std::vector<std::string> args;
    bool accepted;
    // Compared only for accepted rows. An empty value means that no level was given, which differs
    // from level 0.
    std::optional<int> debugLevel;
};

TEST(DebugAppOptions, DebugLevelNeedsDebugAndALevelOfZeroOrMore) {
    // The last row is a number too large for a 32-bit int, so it tests overflow apart from text
    // that is no number at all.
    const OptionsCase cases[] = {
        {{"--headless", "--debug"}, true, std::nullopt},
        {{"--headless", "--debug", "--debug-level", "3"}, true, 3},
        {{"--headless", "--debug", "--debug-level", "0"}, true, 0},
        {{"--headless", "--debug-level", "3"}, false, std::nullopt},
        {{"--headless", "--debug", "--debug-level", "-1"}, false, std::nullopt},
        {{"--headless", "--debug", "--debug-level", "two"}, false, std::nullopt},
        {{"--headless", "--debug", "--debug-level", "99999999999"}, false, std::nullopt},
    };
    for (const OptionsCase& c : cases) {
        std::ostringstream out, err;
        const ParsedAppOptions parsed = ParseAppOptions(c.args, out, err);
        const std::string line = ::testing::PrintToString(c.args);
        // A set exitCode means that the program should stop, so acceptance shows as its absence.
        EXPECT_EQ(!parsed.exitCode.has_value(), c.accepted) << line << ": " << err.str();
        if (c.accepted) {
            EXPECT_TRUE(parsed.options.debug) << line;
            EXPECT_EQ(parsed.options.debugLevel, c.debugLevel) << line;
        }
    }
}

TEST(DebugAppOptions, HelpTellsOfTheDebugLevel) {
    std::ostringstream out, err;
    const ParsedAppOptions parsed = ParseAppOptions({"--help"}, out, err);
    // Help also stops the program, but with code 0 and its text on out.
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_NE(out.str().find("--debug-level"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace Varnel
