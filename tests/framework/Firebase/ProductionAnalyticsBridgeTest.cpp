/*
 * Drives the analytics bridge against a local HTTP server and a fresh temporary directory,
 * checking both the log it keeps on disk and the records it uploads. The tests build a bridge from
 * Settings, log events, and compare the JSON records read back by Log with the request bodies the
 * server received. AcknowledgedSeq tells them how far the upload has come, and they poll it
 * because uploading goes on behind the calls. Some tests end one bridge and start another on the
 * same directory, since records and their numbering must outlive a run.
 */
#include "framework/Firebase/Analytics/DoubleFirebaseParameter.h"
#include "framework/Firebase/Analytics/LongFirebaseParameter.h"
#include "framework/Firebase/Analytics/ProductionFirebaseAnalyticsBridge.h"
#include "framework/Firebase/Analytics/StringFirebaseParameter.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Firebase::Analytics;
using Engine::LogLevel;
using Json = nlohmann::json;
using Testing::LocalHttpServer;
using namespace std::chrono_literals;

// A parameter of a type the service does not carry.
class FlagParameter final : public FirebaseParameterOf<bool> {
public:
    const std::string& Key() const override { return _key; }
    const bool& Value() const override { return _value; }
    void ToJson(std::string& builder) const override { builder += "\"flag\":true"; }

private:
    // Key and Value return references, so both values have to live in the object.
    std::string _key = "flag";
    bool _value = true;
};

class ProductionAnalyticsBridgeTest : public ::testing::Test {
protected:
    ProductionAnalyticsBridgeTest() {
        // Proxy settings inherited from the shell could divert requests meant for the local
        // server. Unsetting them lasts for the whole test process.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real path afterwards.
        std::string pattern = "/tmp/varnel-analytics-XXXXXX";
        // The fatal ASSERT macros return from the function, which a constructor does not allow, so
        // the failure is recorded and construction goes on.
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        directory = pattern;
    }
    ~ProductionAnalyticsBridgeTest() override {
        // With an error_code, remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    AnalyticsServiceSettings Settings(std::string url = {}) const {
        AnalyticsServiceSettings settings;
        settings.directory = directory;
        settings.uploadUrl = std::move(url);
        settings.batchSize = 2;
        // Delays and timeouts well under a second leave room for several failed uploads within the
        // five seconds WaitFor allows.
        settings.firstRetry = 20ms;
        settings.maxRetry = 80ms;
        settings.http.connectTimeoutMs = 500;
        settings.http.timeoutMs = 300;
        return settings;
    }

    // Adds one record per call. In the upload tests the level matches the record's seq, so after
    // levels 1 to 5 they wait for AcknowledgedSeq to reach 5.
    static void LogLevelStarted(IFirebaseAnalyticsBridge& bridge, std::int64_t level) {
        const std::vector<FirebaseParameterPtr> parameters{
            std::make_shared<LongFirebaseParameter>("level_index", level)};
        bridge.LogEvent("game_started", parameters);
    }

    // Gives up after 1000 naps of 5 ms, about five seconds, so a stuck upload fails the test
    // instead of hanging it. The condition is asked once more at the end, which counts a success
    // during the last nap.
    static bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i)
            std::this_thread::sleep_for(5ms);
        return done();
    }

    // The records the collector took (answered 2xx), in the order it took them.
    static std::vector<Json> Accepted(const LocalHttpServer& server, std::size_t firstAccepted) {
        std::vector<Json> records;
        // Each body is a JSON array, and joining them hides where one batch ended and the next
        // began. firstAccepted skips the refused requests: 2 when the first two answers were 500.
        const auto bodies = server.RequestBodies();
        for (std::size_t i = firstAccepted; i < bodies.size(); ++i)
            for (const Json& record : Json::parse(bodies[i]))
                records.push_back(record);
        return records;
    }

    // ReadLog is static and needs only the directory, so this works while a bridge is alive and
    // after it is gone. Records from a rotated log come before those of the current one.
    std::vector<Json> Log() const {
        std::vector<Json> records;
        for (const std::string& line : ProductionFirebaseAnalyticsBridge::ReadLog(directory))
            records.push_back(Json::parse(line));
        return records;
    }

    std::filesystem::path directory;
    Testing::LogCapture log;
};

TEST_F(ProductionAnalyticsBridgeTest, RefusedCallsWarnAndRecordNothing) {
    ProductionFirebaseAnalyticsBridge bridge(Settings());
    struct Case {
        std::function<void()> call;
        // Compared with what the bridge logs letter for letter, so the spelling has to change in
        // both places or in neither.
        const char* warning;
    };
    const Case cases[] = {
        {[&] { bridge.SetUserProperty("", "v"); }, "Emtpy user propery key"},
        {[&] { bridge.SetUserProperty("stock_coins", std::nullopt); },
         "Null user propery value for key stock_coins"},
        {[&] { bridge.SetUserId(""); }, "Emtpy userId"},
        {[&] { bridge.LogEvent("", {}); }, "Emtpy eventName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // Without this, a warning left by an earlier case could satisfy the check of a later one.
        log.Clear();
        c.call();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(ProductionAnalyticsBridgeTest, RecordsKeepTheirTypesAndOrderAcrossRunsAndRotation) {
    {
        ProductionFirebaseAnalyticsBridge bridge(Settings());
        bridge.SetUserId("guid-1");
        bridge.SetUserProperty("environment", "prod");
        // The first three are types the record carries. FlagParameter is there to show that an
        // unsupported one is dropped while the rest of the event is kept.
        const std::vector<FirebaseParameterPtr> parameters{
            std::make_shared<LongFirebaseParameter>("level_index", 3),
            std::make_shared<DoubleFirebaseParameter>("ratio", 0.5),
            std::make_shared<StringFirebaseParameter>("level_id", "3\"\n"),
            std::make_shared<FlagParameter>(),
        };
        bridge.LogEvent("game_started", parameters);
    }
    // The limit is the exact size of the existing file, so even one more byte exceeds it.
    auto settings = Settings();
    // The next record does not fit: the first run's log moves aside.
    settings.maxLogBytes =
        std::filesystem::file_size(directory / ProductionFirebaseAnalyticsBridge::LogFileName);
    {
        ProductionFirebaseAnalyticsBridge bridge(settings);
        LogLevelStarted(bridge, 4);
    }
    EXPECT_TRUE(std::filesystem::exists(directory / ProductionFirebaseAnalyticsBridge::RotatedLogFileName));

    const std::vector<Json> records = Log();
    ASSERT_EQ(records.size(), 4u);
    // Numbering starts at 1, so indexes 0 to 3 hold seq 1 to 4, the last one written by the second
    // run.
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i]["seq"], i + 1);  // numbering goes on in the next run
    EXPECT_EQ(records[0]["type"], "user_id");
    EXPECT_EQ(records[0]["user_id"], "guid-1");
    EXPECT_EQ(records[1]["key"], "environment");
    EXPECT_EQ(records[1]["value"], "prod");
    const Json& parameters = records[2]["parameters"];
    EXPECT_EQ(records[2]["name"], "game_started");
    EXPECT_TRUE(parameters["level_index"].is_number_integer());
    EXPECT_TRUE(parameters["ratio"].is_number_float());
    EXPECT_EQ(parameters["level_id"], "3\"\n");  // escaped in the line, whole in the record
    EXPECT_FALSE(parameters.contains("flag"));
    EXPECT_EQ(records[3]["parameters"]["level_index"], 4);
}

TEST_F(ProductionAnalyticsBridgeTest, AFailingCollectorIsRetriedUntilItTakesEveryRecordOnceInOrder) {
    LocalHttpServer server({LocalHttpServer::Response("down", 500), LocalHttpServer::Response("down", 500),
                            LocalHttpServer::Response("{}")});
    ASSERT_TRUE(server.Started());
    {
        // The enclosing block ends this run before a later bridge opens the same directory.
        ProductionFirebaseAnalyticsBridge bridge(Settings(server.Url("/collect")));
        for (int level = 1; level <= 5; ++level)
            LogLevelStarted(bridge, level);
        EXPECT_TRUE(WaitFor([&] { return bridge.AcknowledgedSeq() == 5; }));
    }
    // Requests 0 and 1 were answered 500. From index 2 on the records must equal the log, so one
    // that is lost, repeated or out of order makes the comparison fail.
    const std::vector<Json> accepted = Accepted(server, 2);
    EXPECT_EQ(accepted, Log());
    EXPECT_EQ(server.RequestLines().front(), "POST /collect HTTP/1.1");
    // Nothing left to send: a later run sends only its own records.
    LocalHttpServer next(LocalHttpServer::Response("{}"));
    ProductionFirebaseAnalyticsBridge bridge(Settings(next.Url("/collect")));
    LogLevelStarted(bridge, 6);
    EXPECT_TRUE(WaitFor([&] { return bridge.AcknowledgedSeq() == 6; }));
    const std::vector<Json> later = Accepted(next, 0);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0]["seq"], 6);
}

TEST_F(ProductionAnalyticsBridgeTest, RecordsOfARunThatNeverReachedTheCollectorAreSentByTheNext) {
    struct Case {
        const char* name;
        LocalHttpServer::Mode mode;
    };
    const Case cases[] = {{"down", LocalHttpServer::Mode::Answer}, {"slow", LocalHttpServer::Mode::Silent}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty directory, so its records are numbered from 1 again.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        std::string url;
        {
            // Held by pointer so the "down" case can close it early. In the "slow" case it
            // outlives the bridge, which is declared later and so destroyed first.
            auto unreachable = std::make_unique<LocalHttpServer>(LocalHttpServer::Response("{}"), c.mode);
            url = unreachable->Url("/collect");
            if (c.mode == LocalHttpServer::Mode::Answer)
                unreachable.reset();  // nothing listens on its port any more
            ProductionFirebaseAnalyticsBridge bridge(Settings(url));
            LogLevelStarted(bridge, 1);
            LogLevelStarted(bridge, 2);
            // The calls returned at once; the records are on disk while the upload waits.
            EXPECT_EQ(Log().size(), 2u);
            // Gives the upload time to try, so the zero below means that nothing was acknowledged,
            // not that nothing was attempted yet.
            std::this_thread::sleep_for(100ms);
            EXPECT_EQ(bridge.AcknowledgedSeq(), 0u);
        }
        LocalHttpServer collector(LocalHttpServer::Response("{}"));
        ProductionFirebaseAnalyticsBridge bridge(Settings(collector.Url("/collect")));
        LogLevelStarted(bridge, 3);
        EXPECT_TRUE(WaitFor([&] { return bridge.AcknowledgedSeq() == 3; }));
        // The collector has to receive the two records left by the earlier run and then the new
        // one, in log order.
        EXPECT_EQ(Accepted(collector, 0), Log());
    }
}

}  // namespace
