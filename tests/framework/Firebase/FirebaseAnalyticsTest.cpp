/*
 * Checks what the analytics service passes on, first through the desktop bridge, whose output is
 * read from the log, then through a bridge that writes each call into a list as text. The service
 * is used both as a local object and as a process-wide instance whose bridge is swapped by
 * ResetInstance. Observers sit beside the bridge and hear only what the service accepts, while the
 * bridge receives every call. Both recorders write the same text form, so their lists can be
 * compared directly.
 */
#include "framework/Firebase/Analytics/DesktopFirebaseAnalyticsBridge.h"
#include "framework/Firebase/Analytics/FirebaseAnalytics.h"
#include "framework/Firebase/Analytics/FirebaseParameterBuilder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Firebase::Analytics;
using Engine::LogLevel;

// Keeps what reaches the bridge, so the forwarding of the service can be read back.
class RecordingBridge final : public IFirebaseAnalyticsBridge {
public:
    // Only a reference is kept, so the list must outlive any use of the bridge. This lets a test
    // read the calls after the service has taken ownership of the bridge.
    explicit RecordingBridge(std::vector<std::string>& calls) : _calls(calls) {}
    void SetUserProperty(std::string_view key, std::optional<std::string_view> value) override {
        // An absent value is written as a marker, so it cannot be confused with an empty string.
        _calls.push_back("property " + std::string(key) + "=" + (value ? std::string(*value) : "<absent>"));
    }
    void SetUserId(std::string_view userId) override { _calls.push_back("id " + std::string(userId)); }
    void LogEvent(std::string_view name, std::span<const FirebaseParameterPtr> parameters) override {
        // JoinJson adds no braces around the parameters; those seen in the desktop log come from
        // the event's own text form.
        _calls.push_back("event " + std::string(name) + " " + JoinJson(parameters));
    }

private:
    std::vector<std::string>& _calls;
};

class FirebaseAnalyticsTest : public ::testing::Test {
protected:
    // Recording bridges refer to a list local to one test, so the process-wide instance is reset
    // before the next test can call into a list that is gone.
    void TearDown() override { FirebaseAnalytics::ResetInstance(); }
    Testing::LogCapture log;
};

TEST_F(FirebaseAnalyticsTest, DesktopBridgeLogsEventsWithTheirParametersJsonForms) {
    FirebaseAnalytics analytics(std::make_unique<DesktopFirebaseAnalyticsBridge>());

    // The type of the argument decides the JSON form: the integer 3 is written bare and the text
    // "3" is quoted, though both look alike as level numbers.
    analytics.LogEvent(FirebaseEvent("game_ended", {FirebaseParameterBuilder::Build("level_index", 3),
                                                    FirebaseParameterBuilder::Build("level_id", "3"),
                                                    FirebaseParameterBuilder::Build("ratio", 0.75)}));
    analytics.LogEvent(FirebaseEvent(std::string(FirebaseEvent::AppOpen)));

    // Stops the test when a line is missing, because the checks below index into the list.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Information);
    EXPECT_EQ(log.Lines()[0].text,
              R"(FirebaseEvent(game_ended, {"level_index":3,"level_id":"3","ratio":0.75}))");
    EXPECT_EQ(log.Lines()[1].text, "FirebaseEvent(app_open, {})");
}

TEST_F(FirebaseAnalyticsTest, DesktopBridgeLogsUserPropertiesButNotTheUserId) {
    FirebaseAnalytics analytics(std::make_unique<DesktopFirebaseAnalyticsBridge>());

    analytics.SetUserProperty("environment", "prod");
    // An absent value logs as nothing after the comma, so in this log it looks the same as an
    // empty one.
    analytics.SetUserProperty("experiment", std::nullopt);
    analytics.SetUserId("5f0c-guid");

    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "SetUserProperty(environment, prod)");
    EXPECT_EQ(log.Lines()[1].text, "SetUserProperty(experiment, )");
    // Three calls gave two lines, and the identifier appears in neither of them.
    EXPECT_FALSE(log.ContainsSubstring("5f0c-guid"));
}

TEST_F(FirebaseAnalyticsTest, TheProcessWideServiceForwardsEveryCallToItsBridge) {
    std::vector<std::string> calls;
    // Has to come before the calls below, as they go to whichever bridge the instance holds at
    // that moment.
    FirebaseAnalytics::ResetInstance(std::make_unique<RecordingBridge>(calls));

    FirebaseAnalytics::Instance().SetUserId("guid");
    FirebaseAnalytics::Instance().SetUserProperty("environment", "prod");
    FirebaseAnalytics::Instance().SetUserProperty("experiment", std::nullopt);
    FirebaseAnalytics::Instance().LogEvent(
        FirebaseEvent("virtual_currency", {FirebaseParameterBuilder::Build("amount", 25)}));

    EXPECT_EQ(calls, (std::vector<std::string>{"id guid", "property environment=prod",
                                               "property experiment=<absent>",
                                               R"(event virtual_currency "amount":25)"}));
}

// Hears what the service sends, in the same form as the recording bridge.
class RecordingObserver final : public IFirebaseAnalyticsObserver {
public:
    std::vector<std::string> heard;
    // The value is not optional here, unlike in the bridge, so an observer has no way to be told
    // that a property was removed.
    void OnUserPropertySet(std::string_view key, std::string_view value) override {
        heard.push_back("property " + std::string(key) + "=" + std::string(value));
    }
    void OnEventLogged(std::string_view name, std::span<const FirebaseParameterPtr> parameters) override {
        heard.push_back("event " + std::string(name) + " " + JoinJson(parameters));
    }
};

TEST_F(FirebaseAnalyticsTest, ObserversHearWhatIsSentAcrossAResetUntilRemoved) {
    RecordingObserver observer;
    // Registered before the bridge is replaced, to show that the reset keeps the observers.
    FirebaseAnalytics::Instance().AddObserver(observer);
    std::vector<std::string> calls;
    FirebaseAnalytics::ResetInstance(std::make_unique<RecordingBridge>(calls));

    // Fetched after the reset, so the reference is to the instance that holds the recording
    // bridge.
    auto& analytics = FirebaseAnalytics::Instance();
    analytics.SetUserProperty("stock_coins", "15");
    analytics.SetUserProperty("experiment", std::nullopt);  // refused by the service: not heard
    // An empty property key, and an empty event name on the next call, are kept from observers in
    // the same way as an absent value.
    analytics.SetUserProperty("", "x");
    analytics.LogEvent(FirebaseEvent("", {FirebaseParameterBuilder::Build("amount", 1)}));
    analytics.LogEvent(FirebaseEvent("game_started", {FirebaseParameterBuilder::Build("level_index", 4)}));
    // The observer is a local of this test while the service lasts for the process, so it is
    // removed while still alive. The event that follows reaches the bridge alone.
    analytics.RemoveObserver(observer);
    analytics.LogEvent(FirebaseEvent("game_ended"));

    EXPECT_EQ(observer.heard,
              (std::vector<std::string>{"property stock_coins=15", R"(event game_started "level_index":4)"}));
    // Three properties and three events make 6, against the 2 entries the observer heard.
    EXPECT_EQ(calls.size(), 6u);  // the bridge still gets every call
}

}  // namespace
