/*
 * Checks the remote config bridge against local HTTP servers: which values it answers before and
 * after activation, when it downloads, and what survives a bad answer or a restart. The fixture
 * supplies a temporary directory for the cache, and FetchAndWait turns the asynchronous Fetch into
 * a plain call by stepping frames until the callback has run. A second bridge on the same
 * directory plays the next run of the program, with an unreachable URL so that its values can come
 * only from the cache.
 */
#include "framework/Firebase/RemoteConfig/ProductionFirebaseRemoteConfigBridge.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace Firebase::RemoteConfig;
using Engine::LogLevel;
using Testing::FrameLoop;
using Testing::LocalHttpServer;

class ProductionRemoteConfigBridgeTest : public Testing::FrameTest {
protected:
    // The base fixture is set up first and torn down last, so the frame loop is there for as long
    // as the directory is in use.
    void SetUp() override {
        FrameTest::SetUp();
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        std::string pattern = "/tmp/varnel-remote-config-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        directory = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
        FrameTest::TearDown();
    }

    static Engine::HttpFetchSettings Quick() {
        // The values are given by position, so they depend on the field order of
        // HttpFetchSettings. The third is the bridge's own size limit, which the "too large" case
        // exceeds.
        return {500, 300, ProductionFirebaseRemoteConfigBridge::MaxDocumentBytes, 0};
    }

    // Fetches and steps frames until the outcome reached the main thread.
    static std::optional<bool> FetchAndWait(ProductionFirebaseRemoteConfigBridge& bridge,
                                            std::int64_t cacheExpirationSeconds) {
        // Stays empty if the callback never comes. Callers compare with optional(true) or
        // optional(false), so a missing answer is not mistaken for a failed fetch.
        std::optional<bool> outcome;
        bridge.Fetch(cacheExpirationSeconds, [&outcome](bool success) { outcome = success; });
        for (int i = 0; i < 500 && !outcome; ++i) {
            // Both halves are needed: the step delivers a finished result to the main thread, and
            // the sleep gives the download real time. 500 rounds of 5 ms wait at least 2.5
            // seconds.
            FrameLoop::Step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return outcome;
    }

    // A run whose fetch succeeded: "ratingConfig" is cached for the next one.
    void CacheGoodDocument() {
        LocalHttpServer server(
            LocalHttpServer::Response(R"({"ratingConfig":{"rate":4},"UserExperiment":"B"})"));
        ProductionFirebaseRemoteConfigBridge bridge(server.Url(), directory, Quick());
        // The document is not activated here, because a successful fetch is enough for the next
        // bridge to start with it. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_EQ(FetchAndWait(bridge, 43200), std::optional<bool>(true));
    }

    std::filesystem::path directory;
    Testing::LogCapture log;
};

TEST_F(ProductionRemoteConfigBridgeTest, FetchedValuesShowAfterActivationAndFromTheStartOfTheNextRun) {
    LocalHttpServer server(LocalHttpServer::Response(R"({"ratingConfig":{"rate":4},"UserExperiment":"B"})"));
    {
        ProductionFirebaseRemoteConfigBridge bridge(server.Url(), directory, Quick());
        // The default differs from the served document, rate 1 against rate 4, so each check below
        // shows which source answered.
        bridge.SetDefaults({{"ratingConfig", std::string(R"({"rate":1})")}});
        ASSERT_EQ(FetchAndWait(bridge, 43200), std::optional<bool>(true));
        EXPECT_TRUE(log.Contains(LogLevel::Information, "Remote config fetch succeded"));
        EXPECT_EQ(bridge.GetString("ratingConfig"), R"({"rate":1})");  // not yet activated
        EXPECT_TRUE(bridge.ActivateFetched());
        EXPECT_EQ(bridge.GetString("ratingConfig"), R"({"rate":4})");
        EXPECT_FALSE(bridge.ActivateFetched());  // nothing new waits

        // Within the expiration no download; a forced fetch downloads again.
        ASSERT_EQ(FetchAndWait(bridge, 43200), std::optional<bool>(true));
        // Still one request: the document was fetched moments ago, well inside 43200 seconds. An
        // expiration of 0 makes any cached copy too old.
        EXPECT_EQ(server.RequestLines().size(), 1u);
        ASSERT_EQ(FetchAndWait(bridge, 0), std::optional<bool>(true));
        EXPECT_EQ(server.RequestLines().size(), 2u);
    }
    // The next run, the service unreachable: the cached document is in force before any fetch.
    ProductionFirebaseRemoteConfigBridge next("http://127.0.0.1:1/config.json", directory, Quick());
    EXPECT_EQ(next.GetString("ratingConfig"), R"({"rate":4})");
    EXPECT_EQ(next.GetString("UserExperiment"), "B");
    // The failed fetch must leave the values taken from the cache in force.
    EXPECT_EQ(FetchAndWait(next, 0), std::optional<bool>(false));
    EXPECT_EQ(next.GetString("ratingConfig"), R"({"rate":4})");
}

TEST_F(ProductionRemoteConfigBridgeTest, ABadAnswerFailsTheFetchAndKeepsTheValuesAndTheCache) {
    struct Case {
        const char* name;
        std::string response;
        LocalHttpServer::Mode mode;
        // Looked for as a part of the log text, so the wording around it may vary.
        const char* reason;
    };
    // JSON allows trailing spaces, so the padded document would parse. Only its size can be the
    // ground for refusing it.
    const std::string tooLarge(ProductionFirebaseRemoteConfigBridge::MaxDocumentBytes + 1, ' ');
    const Case cases[] = {
        {"garbage", LocalHttpServer::Response("<html>oops"), LocalHttpServer::Mode::Answer, "not JSON"},
        {"not an object", LocalHttpServer::Response("[1,2]"), LocalHttpServer::Mode::Answer,
         "not a JSON object"},
        {"too large", LocalHttpServer::Response("{\"a\":1}" + tooLarge), LocalHttpServer::Mode::Answer,
         "larger than"},
        {"slow", "", LocalHttpServer::Mode::Silent, "Remote config fetch failed: "},
        {"error", LocalHttpServer::Response("{}", 503), LocalHttpServer::Mode::Answer, "HTTP status 503"},
    };
    CacheGoodDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count of exactly one warning has to cover this case alone.
        log.Clear();
        LocalHttpServer server(c.response, c.mode);
        {
            ProductionFirebaseRemoteConfigBridge bridge(server.Url(), directory, Quick());
            // An expiration of 0 forces the download. With a longer one the freshly cached
            // document would satisfy the fetch and the bad answer would not be requested.
            EXPECT_EQ(FetchAndWait(bridge, 0), std::optional<bool>(false));
            EXPECT_TRUE(log.ContainsSubstring(c.reason));
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_FALSE(bridge.ActivateFetched());
            EXPECT_EQ(bridge.GetString("ratingConfig"), R"({"rate":4})");
        }
        // Reading through a new bridge shows that the bad answer did not replace the cache on disk
        // either.
        ProductionFirebaseRemoteConfigBridge next("http://127.0.0.1:1/config.json", directory, Quick());
        EXPECT_EQ(next.GetString("ratingConfig"), R"({"rate":4})");
    }
}

TEST_F(ProductionRemoteConfigBridgeTest, AKeyTheServiceLacksWarnsAndAnswersItsDefault) {
    std::filesystem::create_directories(directory);
    // Written before the bridge is built, because the cache is read during construction. The next
    // check expects the log line straight away.
    std::ofstream(directory / ProductionFirebaseRemoteConfigBridge::CacheFileName) << "{broken";
    ProductionFirebaseRemoteConfigBridge bridge("http://127.0.0.1:1/config.json", directory, Quick());
    EXPECT_TRUE(log.ContainsSubstring("Remote config cache ignored: "));
    bridge.SetDefaults(
        {{"gameConfig", std::string(R"({"nbLevelPerDifficulty":4})")}, {"count", std::int64_t{7}}});
    struct Case {
        const char* key;
        const char* answer;
    };
    // The integer default 7 is answered as the text "7", and a key without any default gives an
    // empty string.
    const Case cases[] = {
        {"gameConfig", R"({"nbLevelPerDifficulty":4})"}, {"count", "7"}, {"UserExperiment", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        log.Clear();
        EXPECT_EQ(bridge.GetString(c.key), c.answer);
        // The warning comes even when a default answers, so a key the service lacks does not go
        // unnoticed.
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, std::string("Cannot retrieve GetString(") + c.key + ") => "));
    }
}

}  // namespace
