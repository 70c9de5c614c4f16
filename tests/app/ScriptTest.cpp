/*
 * Checks how script text becomes a list of steps, or an error that says where the text is wrong.
 * FromText takes the text, a name to put in front of errors and, where it matters, the host that
 * will run the script; FromFile reads a script from disk. The tests cover refusals, steps that
 * depend on the host, durations, defaults and limits, and at the end the scripts in the app's own
 * folder. No script is run here: only the parsed values are compared.
 */
#include "app/varnel/ScriptRunner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Varnel {
namespace {

std::filesystem::path ScriptsDirectory() {
    return VARNEL_APP_SCRIPTS_DIR;
}

// One malformed script and a part of the error it must give. The text is searched for inside the
// message, so a case may leave out the end of the wording.
struct RefusedCase {
    const char* text;
    const char* problem;  // what the error must say: the member's path and why
};

TEST(Script, RefusesWhatItDoesNotKnowNamingTheStepAndMember) {
    // Each script is meant to break one rule, so that the expected path is the one reported.
    // Numbers are tried on both sides of their range: -1 and 1e308 both fail as seconds, since the
    // range is 0 to 3600. For tapAt, 1e300 is finite as a double but too large for the float
    // coordinates, so it counts as not finite. The last case is cut-off JSON, where just the file
    // name is expected because the rest of the wording comes from the parser.
    const RefusedCase cases[] = {
        {R"({"steps": [{"wait": 1, "tap": "ButtonPlay"}]})",
         "steps[0]: two step kinds, \"wait\" and \"tap\""},
        {R"({"steps": [{"wait": 1}, {"waitFor": "score", "timeout": -1}]})",
         "steps[1].timeout: expected seconds"},
        {R"({"steps": [{"wait": -1}]})", "steps[0].wait: expected seconds"},
        {R"({"steps": [{"wait": 1e308}]})", "steps[0].wait: expected seconds, 0 to 3600"},
        {R"({"steps": [{"waitFor": "score", "timeout": 1e308}]})", "steps[0].timeout: expected seconds"},
        {R"({"steps": [{"waitFor": "score", "timeout": "5"}]})", "steps[0].timeout: expected seconds"},
        {R"({"steps": [{"drag": {"from": [0, 0], "to": [1, 1], "seconds": 1e308}}]})",
         "steps[0].drag.seconds: expected seconds"},
        {R"({"steps": [{"drag": {"from": [0, 0], "to": [1, 1], "seconds": -0.5}}]})",
         "steps[0].drag.seconds: expected seconds"},
        {R"({"steps": [{"drag": {"from": [0, 0], "to": [1, 1], "speed": 2}}]})",
         "steps[0].drag.speed: unknown member"},
        {R"({"steps": [{"drag": {"from": [0, 0]}}]})", "steps[0].drag.to: missing"},
        {R"({"steps": [{"tap": "ButtonPlay", "timeout": 5}]})", "steps[0].timeout: unknown member"},
        {R"({"steps": [{"tap": "ButtonPlay"}], "comment": "x"})", "comment: unknown member"},
        {R"({"steps": [{"tapAt": [1]}]})", "steps[0].tapAt: expected an array of 2 numbers"},
        {R"({"steps": [{"tapAt": [1, 1e300]}]})", "steps[0].tapAt[1]: expected a finite number"},
        {R"({"steps": [{"key": "home"}]})", "steps[0].key: only \"back\" is known"},
        {R"({"steps": [{"rewarded": "maybe"}]})", "steps[0].rewarded: expected \"yes\" or \"no\""},
        {R"({"steps": [{"ad": "watch"}]})", "steps[0].ad: expected \"complete\", \"close\""},
        {R"({"steps": [{"ad": true}]})", "steps[0].ad: expected \"complete\""},
        {R"({"steps": [{"focus": "false"}]})", "steps[0].focus: expected true or false"},
        {R"({"steps": [{"pause": 1}]})", "steps[0].pause: expected true or false"},
        {R"({"steps": [{"pause": true, "focus": false}]})", "steps[0]: two step kinds"},
        {R"({"steps": [{"screenshot": ""}]})", "steps[0].screenshot: expected a file name"},
        {R"({"steps": [{"clock": "10M"}]})", "steps[0].clock: expected an ISO-8601 duration"},
        {R"({"steps": [{"clock": 600}]})", "steps[0].clock: expected an ISO-8601 duration"},
        {R"({"steps": [{"waitForText": "CreditBalance"}]})", "steps[0].text: missing"},
        {R"({"steps": [{"waitForText": "", "text": "5"}]})",
         "steps[0].waitForText: expected an element name"},
        {R"({"steps": [{"waitForText": "A", "text": "5", "timeout": -1}]})",
         "steps[0].timeout: expected seconds"},
        {R"({"steps": [{"close": "app"}]})", "steps[0].close: expected \"quit\" or \"window\""},
        {R"({"steps": [{"close": true}]})", "steps[0].close: expected \"quit\" or \"window\""},
        {R"({"steps": [{"close": "quit", "wait": 1}]})", "steps[0]: two step kinds"},
        {R"({"steps": [{"release": false}]})", "steps[0].release: expected true"},
        {R"({"steps": [{"drag": {"from": [0, 0], "to": [1, 1], "release": 0}}]})",
         "steps[0].drag.release: expected true or false"},
        {R"({"steps": [{}]})", "steps[0]: no step kind"},
        {R"({"steps": [3]})", "steps[0]: expected an object"},
        {R"({"steps": {}})", "steps: expected an array"},
        {R"({"seed": 3})", "steps: missing"},
        {R"({"seed": -1, "steps": []})", "seed: expected an integer, 0 or more"},
        {R"({"consent": "accept", "steps": []})", "consent: expected \"ask\""},
        {R"({"consent": true, "steps": []})", "consent: expected \"ask\""},
        {R"({"screen": [0, 960], "steps": []})", "screen: expected [width, height]"},
        {R"([1, 2])", "expected an object"},
        {R"({"steps": [)", "s.json"},
    };
    for (const RefusedCase& c : cases) {
        const auto script = Script::FromText(c.text, "s.json");
        // Fatal, because the lines below read Error(), which a script that was accepted does not
        // have. The first such script ends the test.
        ASSERT_FALSE(script) << c.text;
        EXPECT_NE(script.Error().find(c.problem), std::string::npos) << c.text << "\n" << script.Error();
        // rfind with position 0 can match just at the start, so this asks that the message begins
        // with the file name.
        EXPECT_EQ(script.Error().rfind("s.json", 0), 0u) << script.Error();
    }
}

// A close needs a window and the desktop behind it: headless, the script is refused before it
// runs, naming the step, rather than ending on a route no player takes.
TEST(Script, ReadsCloseStepsForAWindowAndRefusesThemHeadless) {
    // The same text is read for both hosts, so the host alone decides the result. The wait comes
    // first to show that the error counts steps from 0: the first close is steps[1].
    const char* text = R"({"steps": [{"wait": 1}, {"close": "window"}, {"close": "quit"}]})";
    const auto windowed = Script::FromText(text, "s.json", ScriptHost::Window);
    ASSERT_TRUE(windowed) << windowed.Error();
    ASSERT_EQ(windowed.Value().steps.size(), 3u);
    EXPECT_EQ(windowed.Value().steps[1].kind, ScriptStep::Kind::Close);
    EXPECT_EQ(windowed.Value().steps[1].text, "window");
    EXPECT_EQ(windowed.Value().steps[2].text, "quit");
    // A close is not an input, so it does not move the point from which a later waitFor looks.
    EXPECT_FALSE(windowed.Value().steps[1].IsInput());

    const auto headless = Script::FromText(text, "s.json", ScriptHost::Headless);
    ASSERT_FALSE(headless);
    EXPECT_NE(headless.Error().find("steps[1].close: needs a window"), std::string::npos) << headless.Error();
    // Headless alone is no reason to refuse: a script without a close step still reads.
    EXPECT_TRUE(Script::FromText(R"({"steps": [{"wait": 1}]})", "s.json", ScriptHost::Headless));
}

TEST(Script, AsksForConsentOnlyWhenTheScriptSaysSo) {
    const auto script =
        Script::FromText(R"({"consent": "ask", "steps": [{"tap": "ButtonConsentAccept"}]})", "s.json");
    ASSERT_TRUE(script) << script.Error();
    EXPECT_TRUE(script.Value().askConsent);
}

TEST(Script, ReadsClockStepsAsIsoDurations) {
    // Durations are held in ticks of 100 nanoseconds, ten million to the second.
    constexpr std::int64_t Second = 10'000'000;
    // P1DT2H3M4.5S is 86400 + 7200 + 180 + 4 = 93784 seconds and a half, so 937,845,000,000 ticks.
    // The refused entries fix the grammar: every number needs a unit, hours come before minutes, a
    // unit appears once, a fraction is allowed on seconds but not on minutes, and years are not
    // known. The limit is inclusive, with 3660 days read and 3661 refused.
    const std::vector<std::pair<const char*, std::optional<std::int64_t>>> cases = {
        {"PT10M", 600 * Second},     {"+PT10M", 600 * Second},
        {"-PT1H", -3600 * Second},   {"P1DT2H3M4.5S", (86400 + 7200 + 180 + 4) * Second + Second / 2},
        {"P2D", 2 * 86400 * Second}, {"P3660D", 3660LL * 86400 * Second},
        {"P3661D", std::nullopt},  // beyond ten years
        {"PT", std::nullopt},        {"P", std::nullopt},
        {"P1H", std::nullopt},   // hours belong after T
        {"PT1D", std::nullopt},  // days before it
        {"PT1M2H", std::nullopt},    {"PT1.5M", std::nullopt},
        {"PT1M1M", std::nullopt},    {"T10M", std::nullopt},
        {"PT10", std::nullopt},      {"P1Y", std::nullopt},
    };
    for (const auto& [text, ticks] : cases)
        EXPECT_EQ(Varnel::ParseIsoDuration(text), ticks) << text;
    // The same reading must hold inside a script: +PT10M is 600 seconds, stored as 6,000,000,000
    // ticks in clockTicks.
    const auto script = Script::FromText(R"({"steps": [{"clock": "+PT10M"}]})", "s.json");
    ASSERT_TRUE(script) << script.Error();
    EXPECT_EQ(script.Value().steps[0].kind, Varnel::ScriptStep::Kind::Clock);
    EXPECT_EQ(script.Value().steps[0].clockTicks, 600 * Second);
}

TEST(Script, ReadsEachStepKindWithItsDefaultsAndTheLongestSeconds) {
    // The seed is the largest unsigned 64-bit number, 2^64 - 1. Reading it through a signed
    // integer or a double would change it. The order of the steps matters, since the checks below
    // find them by index.
    const auto script = Script::FromText(R"({"screen": [540, 960], "seed": 18446744073709551615, "steps": [
        {"wait": 3600},
        {"tap": "ButtonPlay"},
        {"tapAt": [10, 20.5]},
        {"drag": {"from": [270, 600], "to": [270, 300]}},
        {"drag": {"from": [1, 2], "to": [3, 4], "seconds": 0}},
        {"key": "back"},
        {"waitFor": "level_begin"},
        {"waitFor": "score", "timeout": 0},
        {"rewarded": "no"},
        {"screenshot": "a.png"},
        {"ad": "nofill"},
        {"focus": false},
        {"pause": true},
        {"waitForText": "CreditBalance", "text": "106"},
        {"drag": {"from": [1, 2], "to": [3, 4], "release": false}},
        {"release": true}
    ]})",
                                         "s.json");
    ASSERT_TRUE(script) << script.Error();
    EXPECT_FALSE(script.Value().askConsent);
    EXPECT_EQ(script.Value().screenWidth, 540);
    EXPECT_EQ(script.Value().screenHeight, 960);
    EXPECT_EQ(script.Value().seed, 18446744073709551615ull);
    const auto& steps = script.Value().steps;
    ASSERT_EQ(steps.size(), 16u);
    using Kind = ScriptStep::Kind;
    EXPECT_EQ(steps[0].kind, Kind::Wait);
    // The longest wait is itself allowed: 3600 equals MaxScriptSeconds, and a longer one is
    // refused.
    EXPECT_EQ(steps[0].seconds, MaxScriptSeconds);
    // The text member serves several kinds: it holds the element to tap, the event to wait for,
    // the screenshot's file name or the answer to a prompt.
    EXPECT_EQ(steps[1].text, "ButtonPlay");
    EXPECT_EQ(steps[2].kind, Kind::TapAt);
    EXPECT_EQ(steps[2].from, glm::vec2(10.0f, 20.5f));
    EXPECT_EQ(steps[3].kind, Kind::Drag);
    // A drag without seconds takes 0.3. Step 4 gives 0 and must keep it, so a member that is
    // absent differs from one that is zero.
    EXPECT_EQ(steps[3].seconds, 0.3);
    EXPECT_EQ(steps[3].to, glm::vec2(270.0f, 300.0f));
    EXPECT_EQ(steps[4].seconds, 0.0);
    EXPECT_EQ(steps[5].kind, Kind::Key);
    // Waits give up after 30 seconds unless told otherwise; an explicit timeout of 0, as in step
    // 7, is kept.
    EXPECT_EQ(steps[6].seconds, 30.0);
    EXPECT_EQ(steps[6].text, "level_begin");
    EXPECT_EQ(steps[7].seconds, 0.0);
    EXPECT_EQ(steps[8].text, "no");
    EXPECT_EQ(steps[9].text, "a.png");
    EXPECT_EQ(steps[10].kind, Kind::Ad);
    EXPECT_EQ(steps[10].text, "nofill");
    EXPECT_EQ(steps[11].kind, Kind::Focus);
    EXPECT_FALSE(steps[11].flag);
    EXPECT_EQ(steps[12].kind, Kind::Pause);
    EXPECT_TRUE(steps[12].flag);
    EXPECT_EQ(steps[13].kind, Kind::WaitForText);
    EXPECT_EQ(steps[13].text, "CreditBalance");
    // This kind needs two strings: text names the element and expected holds what it should show.
    EXPECT_EQ(steps[13].expected, "106");
    EXPECT_EQ(steps[13].seconds, 30.0);
    EXPECT_FALSE(steps[13].IsInput());
    EXPECT_FALSE(steps[3].flag);  // a drag lifts its finger unless told to hold it
    // The flag is the reverse of the member in the script: "release": false sets it to true,
    // meaning that the finger stays down. The separate release step then lifts it.
    EXPECT_TRUE(steps[14].flag);
    EXPECT_EQ(steps[15].kind, Kind::Release);
    // Only a press or an answer marks where a waitFor starts looking.
    EXPECT_FALSE(steps[0].IsInput());
    EXPECT_TRUE(steps[1].IsInput());
    // A drag does not count as an input, though it moves a pointer, while the key, ad and pause
    // steps checked below do.
    EXPECT_FALSE(steps[3].IsInput());
    EXPECT_TRUE(steps[5].IsInput());
    EXPECT_TRUE(steps[10].IsInput());
    EXPECT_TRUE(steps[12].IsInput());
}

// Reads the .json files directly in the scripts folder and skips everything else. A failure does
// not stop the loop, so one run reports all the scripts that no longer read.
TEST(Script, EveryShippedScriptReads) {
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ScriptsDirectory())) {
        if (entry.path().extension() != ".json")
            continue;
        const auto script = Script::FromFile(entry.path().string());
        EXPECT_TRUE(script) << script.Error();
        ++read;
    }
    // Without this count, an empty folder would let the test pass with nothing read.
    EXPECT_GT(read, 5);
}

}  // namespace
}  // namespace Varnel
