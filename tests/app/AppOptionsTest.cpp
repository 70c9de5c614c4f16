/*
 * Checks which command lines ParseAppOptions accepts and how it refuses the others. Parsing
 * reports through the returned exit code and two streams, one for requested output and one for
 * errors, so the tests run it in-process and look at all three. Refusals must carry
 * ExitBadArguments, while help must carry 0.
 */
#include "app/varnel/AppOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Varnel {
namespace {

// Normal output is thrown away; pass `errors` to get the error text. The help test calls the
// parser directly because it needs the other stream.
ParsedAppOptions Parse(const std::vector<std::string>& args, std::string* errors = nullptr) {
    std::ostringstream out, err;
    ParsedAppOptions parsed = ParseAppOptions(args, out, err);
    if (errors != nullptr)
        *errors = err.str();
    return parsed;
}

TEST(AppOptions, SeedsOutOfRangeAreRefusedRatherThanWrappedOrSaturated) {
    struct Case {
        const char* seed;
        std::optional<std::uint64_t> read;  // none: refused
    };
    // 18446744073709551615 is the largest 64-bit unsigned value and must be read exactly. One more
    // would wrap to 0 or saturate to that same maximum, and -1 would wrap to it, so a lenient
    // conversion shows up as an accepted seed.
    const Case cases[] = {
        {"0", 0u},
        {"3", 3u},
        {"18446744073709551615", 18446744073709551615ull},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"3.5", std::nullopt},
        {"seven", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string err;
        const ParsedAppOptions parsed = Parse({"--headless", "--seed", c.seed}, &err);
        if (c.read) {
            EXPECT_FALSE(parsed.exitCode) << c.seed << ": " << err;
            EXPECT_EQ(parsed.options.seed, c.read) << c.seed;
        } else {
            // The message must also name the option, so that the user can tell which argument was
            // refused.
            EXPECT_EQ(parsed.exitCode, ExitBadArguments) << c.seed;
            EXPECT_NE(err.find("--seed"), std::string::npos) << c.seed << ": " << err;
        }
    }
}

TEST(AppOptions, AnEmptyDataDirectoryIsRefused) {
    std::string err;
    EXPECT_EQ(Parse({"--headless", "--data-dir", ""}, &err).exitCode, ExitBadArguments);
    EXPECT_NE(err.find("--data-dir"), std::string::npos) << err;
    // The same option with a real value is accepted and kept unchanged, which shows that the
    // refusal above comes from the empty string.
    const ParsedAppOptions parsed = Parse({"--headless", "--data-dir", "/tmp/varnel"});
    EXPECT_FALSE(parsed.exitCode);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/varnel");
}

TEST(AppOptions, EveryRefusedCommandLineExitsWithTheOneDocumentedCode) {
    // VARNEL_APP_SCRIPTS_DIR has to be a string literal, since it is joined to the file name by
    // literal concatenation.
    const std::vector<std::vector<std::string>> refused = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "many"},
        {"--headless", "stray"},
        {"--frame-time", "5"},
        {"--screen", "0x0"},
        {"--events", "-"},
        {"--autoplay", "3"},
        {"--headless", "--autoplay", "3", "--script", VARNEL_APP_SCRIPTS_DIR "/level_won.json"},
        {"--script", "/no/such/script.json"},
        {"--content", "/no/such/directory"},
        {"--headless", "--ads", "../ads/default"},
        {"--headless", "--ads", "/etc/passwd"},
        {"--headless", "--ads", ""},
    };
    for (const auto& args : refused)
        EXPECT_EQ(Parse(args).exitCode, ExitBadArguments) << ::testing::PrintToString(args);
}

TEST(AppOptions, HelpExitsWithZeroAndListsTheExitCodes) {
    std::ostringstream out, err;
    const ParsedAppOptions parsed = ParseAppOptions({"--help"}, out, err);
    EXPECT_EQ(parsed.exitCode, 0);
    // Only the start of each entry is matched, so the rest of its wording can change freely.
    for (const char* code : {"0 done", "1 the run could not start", "2 a bad command line",
                             "3 a script's tap", "4 a script's wait"})
        EXPECT_NE(out.str().find(code), std::string::npos) << code << "\n" << out.str();
}

}  // namespace
}  // namespace Varnel
