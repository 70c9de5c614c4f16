/*
 * Checks the desktop remote config bridge along the whole path of a value: defaults are
 * registered, a fetch simulates its result or downloads JSON from a local HTTP server, the handler
 * reports success or failure as frames are stepped, and ActivateFetched puts the downloaded values
 * in force for the getters. A bridge built without a URL takes the simulated path, and one given
 * the server's URL downloads. Download tests need both stepped frames and real time, because the
 * answer does not come from the frame loop. The last test covers the service above the bridge,
 * with a fake in the bridge's place.
 */
#include "framework/Firebase/RemoteConfig/DesktopFirebaseRemoteConfigBridge.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfig.h"
#include "support/FakeRemoteConfigBridge.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/Marble.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace Firebase::RemoteConfig;
using Engine::LogLevel;
using Testing::FrameLoop;
using Testing::LocalHttpServer;

class DesktopRemoteConfigBridgeTest : public Testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // A proxy named in the environment could draw the requests away from the local server, so
        // the variables are removed before a bridge is made.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
    }

    // Steps frames until the handler has run, waiting for a worker thread where there is one.
    static void StepUntil(const std::optional<bool>& outcome) {
        // The loop tests whether the optional holds a value, so a reported false ends the wait
        // just as true does. It gives up after 500 rounds of 5 ms, at least 2.5 s, without
        // failing, so callers must still check the outcome.
        for (int i = 0; i < 500 && !outcome; ++i) {
            FrameLoop::Step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    Testing::LogCapture log;
};

TEST_F(DesktopRemoteConfigBridgeTest, GettersConvertTheRegisteredDefaults) {
    DesktopFirebaseRemoteConfigBridge bridge;
    bridge.SetDefaults({{"count", std::int64_t{12}},
                        {"ratio", 2.5},
                        {"flag", true},
                        {"record", std::string(R"({"step":5})")},
                        {"numberText", std::string(" 42 ")},
                        {"yes", std::string("True")}});
    struct Case {
        const char* key;
        std::string text;
        std::int64_t integer;
        double number;
        bool boolean;
        int warnings;  // conversions the value does not allow
    };
    // The warnings column totals the four getters called per key. The JSON text in "record" fails
    // as integer, double and boolean, which makes 3, while "True" fails only as the two number
    // types, which makes 2. An absent key gives empty or zero values without a warning.
    const Case cases[] = {
        {"count", "12", 12, 12.0, true, 0},
        {"ratio", "2.5", 2, 2.5, true, 0},  // halves round to even through the 32-bit integer
        {"flag", "true", 1, 1.0, true, 0},
        {"record", R"({"step":5})", 0, 0.0, false, 3},
        {"numberText", " 42 ", 42, 42.0, true, 0},
        {"yes", "True", 0, 0.0, true, 2},
        {"absent", "", 0, 0.0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        log.Clear();
        EXPECT_EQ(bridge.GetString(c.key), c.text);
        EXPECT_EQ(bridge.GetLong(c.key), c.integer);
        EXPECT_DOUBLE_EQ(bridge.GetDouble(c.key), c.number);
        EXPECT_EQ(bridge.GetBool(c.key), c.boolean);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
    // The bytes are the characters of the value's text form, not the binary form of the integer
    // 12.
    EXPECT_EQ(bridge.GetByteArray("count"), (std::vector<std::uint8_t>{'1', '2'}));
}

// The 32-bit range ends at 2147483647 and -2147483648, so 5000000000 and -3000000000 lie outside
// it on either side. Both a stored integer and a numeric text give 0 here, neither clamped nor
// wrapped.
TEST_F(DesktopRemoteConfigBridgeTest, LongsBeyondThirtyTwoBitsReadAsZeroWithAWarning) {
    DesktopFirebaseRemoteConfigBridge bridge;
    bridge.SetDefaults({{"big", std::int64_t{5'000'000'000}}, {"bigText", std::string("-3000000000")}});

    EXPECT_EQ(bridge.GetLong("big"), 0);
    EXPECT_EQ(bridge.GetLong("bigText"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             R"(Cannot read remote config big = "5000000000" as a 32-bit integer)"));
}

TEST_F(DesktopRemoteConfigBridgeTest, SimulatedFetchEndsTenFramesLaterByTheParityOfTheSecond) {
    struct Case {
        double frameSeconds;  // ten frames of this reach the second whose parity decides
        bool success;
        const char* line;
    };
    const Case cases[] = {
        {0.05, true, "Remote config fetch succeded"},   // 0.5 s: second 0
        {0.15, false, "Remote config fetch failed: "},  // 1.5 s: second 1
        {0.25, true, "Remote config fetch succeded"},   // 2.5 s: second 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        // The expected frame number and the parity of the second both count from zero, so time
        // left over from the previous case would spoil them.
        FrameLoop::Reset();
        log.Clear();
        DesktopFirebaseRemoteConfigBridge bridge;
        std::vector<Testing::Marble<bool>> outcomes;
        bridge.Fetch(43200, [&](bool success) {
            outcomes.push_back(Testing::Marble<bool>::Next(Engine::Time::FrameCount(), success));
        });

        FrameLoop::Steps(9, c.frameSeconds);
        EXPECT_TRUE(outcomes.empty());
        // Nine frames must pass in silence. These three go on to frame 12, so the check below also
        // shows that the handler ran once, at frame 10, and not again in the two frames after it.
        FrameLoop::Steps(3, c.frameSeconds);

        EXPECT_EQ(outcomes, (std::vector<Testing::Marble<bool>>{Testing::Marble<bool>::Next(10, c.success)}));
        EXPECT_TRUE(log.ContainsSubstring(c.line));
        // A success must log no warning, and a failure must log nothing at information level.
        EXPECT_EQ(log.Count(c.success ? LogLevel::Warning : LogLevel::Information), 0);
    }
}

TEST_F(DesktopRemoteConfigBridgeTest, AHandlerThatFetchesAgainWaitsForTheNextCompletion) {
    DesktopFirebaseRemoteConfigBridge bridge;
    int calls = 0;
    // The handler is a named std::function captured by reference so that it can pass itself to
    // Fetch. The counter stops it after one repeat, otherwise each completion would start another
    // fetch.
    std::function<void(bool)> handler = [&](bool) {
        if (++calls == 1)
            bridge.Fetch(handler);
    };
    bridge.Fetch(handler);

    FrameLoop::Steps(10, 0.01);
    // Had the handler added in frame 10 joined the completion already running, the count would be
    // 2 here. It waits its own ten frames, until frame 20.
    EXPECT_EQ(calls, 1);
    FrameLoop::Steps(10, 0.01);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bridge.Host().PendingHandlerCount(), 0u);
}

TEST_F(DesktopRemoteConfigBridgeTest, FetchedValuesShowOnlyAfterActivation) {
    LocalHttpServer server(LocalHttpServer::Response(
        R"({"gameConfig":{"nbLevelPerDifficulty":4,"nbBallsPerDifficulty":3},"UserExperiment":"B","lives":7})"));
    DesktopFirebaseRemoteConfigBridge bridge(server.Url());
    bridge.SetDefaults(
        {{"gameConfig", std::string(R"({"nbLevelPerDifficulty":3})")}, {"lives", std::int64_t{5}}});
    std::optional<bool> outcome;

    bridge.Fetch(0, [&](bool success) { outcome = success; });
    StepUntil(outcome);

    // An outcome that never arrived is an empty optional, which differs from both true and false,
    // so this also catches a wait that timed out.
    ASSERT_EQ(outcome, std::optional<bool>(true));
    EXPECT_EQ(bridge.GetString("gameConfig"), R"({"nbLevelPerDifficulty":3})");
    EXPECT_TRUE(bridge.ActivateFetched());
    // The nested object reads back as JSON text with its keys in alphabetical order, so
    // nbBallsPerDifficulty comes first although the server sent it second.
    EXPECT_EQ(bridge.GetString("gameConfig"), R"({"nbBallsPerDifficulty":3,"nbLevelPerDifficulty":4})");
    EXPECT_EQ(bridge.GetString("UserExperiment"), "B");
    EXPECT_EQ(bridge.GetLong("lives"), 7);
    EXPECT_TRUE(log.ContainsSubstring("Remote config fetch from " + server.Url()));
}

// Each case breaks at a later stage: the HTTP status, then the parsing, then the shape, as an
// array is valid JSON but has no keys to look up.
TEST_F(DesktopRemoteConfigBridgeTest, AFailedDownloadKeepsTheValuesInForce) {
    struct Case {
        const char* name;
        std::string response;
        const char* reason;
    };
    const Case cases[] = {
        {"not found", LocalHttpServer::Response("gone", 404), "HTTP status 404"},
        {"not JSON", LocalHttpServer::Response("<html>"), "the answer is not JSON"},
        {"not an object", LocalHttpServer::Response("[1,2]"), "the answer is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        LocalHttpServer server(c.response);
        DesktopFirebaseRemoteConfigBridge bridge(server.Url());
        bridge.SetDefaults({{"ratingConfig", std::string(R"({"rate":10})")}});
        std::optional<bool> outcome;

        bridge.Fetch(0, [&](bool success) { outcome = success; });
        StepUntil(outcome);
        // Activating after a failed fetch must leave the default in force, so the call is made
        // here even though there is nothing new to show.
        bridge.ActivateFetched();

        ASSERT_EQ(outcome, std::optional<bool>(false));
        EXPECT_EQ(bridge.GetString("ratingConfig"), R"({"rate":10})");
        EXPECT_TRUE(log.ContainsSubstring(std::string("Remote config fetch failed: ")));
        EXPECT_TRUE(log.ContainsSubstring(c.reason));
    }
}

TEST_F(DesktopRemoteConfigBridgeTest, AnAnswerOfInvalidUtf8FailsWithValidTextAndRunsTheHandlers) {
    // A log sink that writes each line as JSON, as the scripted runs' event log does: invalid
    // UTF-8 there throws out of the log call.
    std::vector<std::string> written;
    auto sink = Engine::Log::AddSink([&written](Engine::LogLevel, std::string_view text) {
        written.push_back(nlohmann::json{{"text", text}}.dump());
    });
    // The bytes FF and FE never occur in UTF-8, and C3 opens a two-byte sequence that the closing
    // quote cuts short.
    LocalHttpServer server(LocalHttpServer::Response("{\"ratingConfig\": \"\xff\xfe\xc3\"}"));
    DesktopFirebaseRemoteConfigBridge bridge(server.Url());
    std::optional<bool> outcome;

    bridge.Fetch(0, [&](bool success) { outcome = success; });
    StepUntil(outcome);
    // The sink writes into a local vector, so it is removed before the ASSERT below, which can
    // leave the test early.
    Engine::Log::RemoveSink(sink);

    ASSERT_EQ(outcome, std::optional<bool>(false));
    EXPECT_TRUE(log.ContainsSubstring("Remote config fetch failed: "));
    EXPECT_TRUE(log.ContainsSubstring("\xEF\xBF\xBD"));  // U+FFFD where the bad bytes were
    EXPECT_FALSE(written.empty());
}

TEST_F(DesktopRemoteConfigBridgeTest, AFetchWithinTheCacheExpirationDoesNotDownloadAgain) {
    LocalHttpServer server(LocalHttpServer::Response(R"({"a":"1"})"));
    DesktopFirebaseRemoteConfigBridge bridge(server.Url());
    std::vector<bool> outcomes;
    auto fetch = [&](std::int64_t expiration) {
        // Outcomes add up over the three fetches, so the wait ends when the count grows rather
        // than when a first value appears.
        const std::size_t before = outcomes.size();
        bridge.Fetch(expiration, [&](bool success) { outcomes.push_back(success); });
        for (int i = 0; i < 500 && outcomes.size() == before; ++i) {
            FrameLoop::Step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };

    fetch(43200);
    fetch(43200);  // cached
    fetch(0);      // forced

    // The cached fetch still runs its handler with true. Only the request count of 2 tells it
    // apart from the two downloads.
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(server.RequestLines().size(), 2u);
}

TEST_F(DesktopRemoteConfigBridgeTest, DestroyingTheBridgeStopsADownloadInFlight) {
    LocalHttpServer server("", LocalHttpServer::Mode::Silent);
    bool called = false;
    {
        Engine::HttpFetchSettings settings;
        // With a limit of 60 s, the request's own timeout cannot be what ends the download during
        // this test.
        settings.timeoutMs = 60000;
        DesktopFirebaseRemoteConfigBridge bridge(server.Url(), settings);
        bridge.Fetch(0, [&](bool) { called = true; });
        // Waiting for the request line to reach the server puts the download in flight before the
        // block ends and destroys the bridge.
        for (int i = 0; i < 100 && server.RequestLines().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Frames stepped after the destruction give a handler that was still queued its chance to run
    // and be noticed.
    FrameLoop::Steps(3);
    EXPECT_FALSE(called);
}

TEST(FirebaseRemoteConfigTest, ConfiguresThePlatformOnlyOnTheFirstCall) {
    Testing::FakeRemoteConfigBridge::Calls calls;
    std::map<std::string, std::string> values{{"huge", "3000000000"}, {"small", "-12"}};
    FirebaseRemoteConfig service(std::make_unique<Testing::FakeRemoteConfigBridge>(calls, values));
    Testing::LogCapture log;

    service.Configure(true);
    service.Configure(false);

    EXPECT_EQ(calls.configure, 1);
    EXPECT_TRUE(service.IsConfigured());
    EXPECT_EQ(service.GetInt("small"), -12);
    // 3000000000 exceeds the 32-bit maximum. The service returns the nearest limit, unlike the
    // desktop bridge's GetLong, which gives 0.
    EXPECT_EQ(service.GetInt("huge"), 2147483647);  // clamped, not wrapped
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
