/*
 * Checks how a RemoteConfig is read from the service's texts, registered as defaults and parsed
 * from the authored default file. Reading from the service is lenient: an unreadable record is
 * replaced whole by its default with an error, while a member out of range takes just its own
 * default with a warning. Parsing a default configuration with FromJson() is strict and refuses
 * the whole text, naming the member at fault. Defaults() and Served() differ in every record, so a
 * test can tell which source a value came from, and the log is checked alongside the values
 * because it shows which route was taken.
 */
#include "framework/Common/Persistence/Base64.h"
#include "framework/Firebase/RemoteConfig/DesktopFirebaseRemoteConfigBridge.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfig.h"
#include "framework/Firebase/RemoteConfig/RecordJson.h"
#include "game/RemoteConfig/RemoteConfig.h"
#include "support/FakeRemoteConfigBridge.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::LogLevel;
using Firebase::RemoteConfig::FirebaseRemoteConfig;
namespace RecordJson = Firebase::RemoteConfig::RecordJson;

// A missing file gives an empty text rather than a failure here, so the caller has to check for
// that.
std::string AuthoredDefaultText() {
    const auto path = std::filesystem::path(VARNEL_CONTENT_DIR) / "config/default-remote-config.json";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A default configuration and a different one the service serves, so that each record read
// from the service is told apart from its fallback.
RemoteConfig Defaults() {
    RemoteConfig config;
    config.adParametersConfig.interstitialConfig = {3, 120, 3, Ads::InterstitialConfig::BooleanOp::And, 4};
    config.adParametersConfig.rewardedConfig.coolDownInMinutes = 60;
    config.adParametersConfig.rewardedConfig.bonus = 25;
    config.adParametersConfig.rewardedConfig.countPerPeriod = 6;
    config.dailyBonusConfig = {1440, {20, 30, 40}};
    config.gameConfig = {3, 6};
    config.creditsRewardConfig = {5, 50};
    config.localNotificationConfig.en.schedule = {{24.0f, 24.0f, "aGk=", 1}};
    config.localNotificationConfig.it.schedule = {{72.0f, 48.0f, "Y2lhbw==", 2}};
    config.ratingConfig = {6, 12, 3};
    return config;
}

// The values must stay within their accepted ranges as well as differ from Defaults(): the
// in-order test expects an empty log, and the failure tests expect exactly one entry about the
// record they spoil.
RemoteConfig Served() {
    RemoteConfig config;
    config.adParametersConfig.interstitialConfig = {1, 30, 2, Ads::InterstitialConfig::BooleanOp::Or, 0};
    config.adParametersConfig.rewardedConfig.bonus = 40;
    config.dailyBonusConfig = {60, {5, 10}};
    config.gameConfig = {4, 3};
    config.creditsRewardConfig = {10, 100};
    config.localNotificationConfig.fr.schedule = {{1.5f, 2.0f, "c2FsdXQ=", 7}};
    config.ratingConfig = {2, 5, 1};
    return config;
}

// The service's texts for a whole configuration, as a fetch would bring them.
std::map<std::string, std::string> TextsOf(const RemoteConfig& config) {
    // Records travel as JSON text, but the experiment is a bare word: B alone would not parse as
    // JSON.
    return {{"adParametersConfig", RecordJson::ToText(config.adParametersConfig)},
            {"dailyBonusConfig", RecordJson::ToText(config.dailyBonusConfig)},
            {"gameConfig", RecordJson::ToText(config.gameConfig)},
            {"creditsRewardConfig", RecordJson::ToText(config.creditsRewardConfig)},
            {"localNotificationConfig", RecordJson::ToText(config.localNotificationConfig)},
            {"ratingConfig", RecordJson::ToText(config.ratingConfig)},
            {"UserExperiment", "B"}};
}

class RemoteConfigBuildTest : public ::testing::Test {
protected:
    // Reads whatever the test has left in `values`, so changes to it must come before the call.
    // The service is gone when this returns, while the configuration lives on with what its
    // constructor read.
    RemoteConfig Build() {
        FirebaseRemoteConfig service(std::make_unique<Testing::FakeRemoteConfigBridge>(calls, values));
        return RemoteConfig(service, Defaults());
    }

    // Outlives the service that Build() creates, so a test can still inspect the reads afterwards.
    Testing::FakeRemoteConfigBridge::Calls calls;
    std::map<std::string, std::string> values = TextsOf(Served());
    Testing::LogCapture log;
};

TEST_F(RemoteConfigBuildTest, ReadsEveryRecordFromTheServiceInOrder) {
    const RemoteConfig built = Build();

    RemoteConfig expected = Served();
    EXPECT_EQ(built.adParametersConfig, expected.adParametersConfig);
    EXPECT_EQ(built.dailyBonusConfig, expected.dailyBonusConfig);
    EXPECT_EQ(built.gameConfig, (GameConfig{4, 3}));
    EXPECT_EQ(built.creditsRewardConfig, expected.creditsRewardConfig);
    EXPECT_EQ(built.localNotificationConfig, expected.localNotificationConfig);
    EXPECT_EQ(built.ratingConfig, expected.ratingConfig);
    EXPECT_EQ(built.UserExperiment(), "B");
    // The list fixes both the order and the number of reads: each key is read once. The order is
    // the constructor's own and not that of the `values` map, which sorts its keys.
    EXPECT_EQ(calls.readKeys,
              (std::vector<std::string>{"adParametersConfig", "gameConfig", "dailyBonusConfig",
                                        "creditsRewardConfig", "localNotificationConfig", "ratingConfig",
                                        "UserExperiment"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteConfigBuildTest, AnUnreadableKeyFallsBackToItsDefaultRecordAndTheOthersAreKept) {
    struct Case {
        const char* key;
        std::string text;
        const char* problem;  // part of the logged error
    };
    // The expected problem usually names the path to the member, with list items counted from
    // zero: in [5,"ten"] the text is amounts[1]. A number must be whole and fit 32 bits, so 4.5
    // and 3000000000, which is above 2147483647, are both refused.
    const Case cases[] = {
        {"ratingConfig", "", "parse error"},         // the service does not know the key
        {"ratingConfig", "rate=10", "parse error"},  // not JSON
        {"gameConfig", R"({"nbLevelPerDifficulty":"4"})", "gameConfig is unreadable"},
        {"gameConfig", R"({"nbLevelPerDifficulty":4.5})", "nbLevelPerDifficulty: expected a 32-bit integer"},
        {"gameConfig", R"({"nbBallsPerDifficulty":3000000000})", "nbBallsPerDifficulty"},
        {"gameConfig", "[4,3]", "expected an object"},
        {"gameConfig", "null", "expected an object"},
        {"dailyBonusConfig", R"({"timingInMinutes":60,"amounts":[5,"ten"]})",
         "amounts[1]: expected a 32-bit integer"},
        {"adParametersConfig", R"({"interstitialConfig":{"frequency":true}})",
         "interstitialConfig.frequency"},
        {"adParametersConfig", R"({"interstitialConfig":{"conditionOperator":2}})",
         "interstitialConfig.conditionOperator: no member of the enumeration has the value 2"},
        {"localNotificationConfig", R"({"en":{"schedule":[{"id":1,"text":5}]}})",
         "en.schedule[0].text: expected a text"},
        {"creditsRewardConfig", R"({"step":5,"amount":{}})", "amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        // Each case starts again from intact texts and an empty log; otherwise the previous case's
        // spoilt record and its error would be counted here too.
        values = TextsOf(Served());
        values[c.key] = c.text;
        log.Clear();

        const RemoteConfig built = Build();

        // Starts from what the service sends and swaps in the default for the spoilt record alone,
        // so the comparison also proves that the other five records were left untouched.
        RemoteConfig expected = Served();
        const RemoteConfig defaults = Defaults();
        const std::string key = c.key;
        if (key == "adParametersConfig")
            expected.adParametersConfig = defaults.adParametersConfig;
        if (key == "dailyBonusConfig")
            expected.dailyBonusConfig = defaults.dailyBonusConfig;
        if (key == "gameConfig")
            expected.gameConfig = defaults.gameConfig;
        if (key == "creditsRewardConfig")
            expected.creditsRewardConfig = defaults.creditsRewardConfig;
        if (key == "localNotificationConfig")
            expected.localNotificationConfig = defaults.localNotificationConfig;
        if (key == "ratingConfig")
            expected.ratingConfig = defaults.ratingConfig;
        EXPECT_EQ(built.ToJson(), expected.ToJson());
        // Needs its own check because ToJson() leaves the experiment out: the expected
        // configuration has none, yet the two texts are equal.
        EXPECT_EQ(built.UserExperiment(), "B");
        // Stops the test when the count is wrong, as the message below reads the first log line.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.ContainsSubstring("Remote config " + key + " is unreadable, its default is kept: "));
        EXPECT_TRUE(log.ContainsSubstring(c.problem)) << log.Lines()[0].text;
    }
}

TEST_F(RemoteConfigBuildTest, MembersMissingFromARecordReadAsZeroThenHeldToTheirRange) {
    values["gameConfig"] = R"({"nbLevelPerDifficulty":4})";
    values["dailyBonusConfig"] = R"({"timingInMinutes":60,"amounts":[1,2]})";
    values["adParametersConfig"] = R"({"rewardedConfig":{"bonus":9}})";

    const RemoteConfig built = Build();

    // No ball at all would make every level unplayable: the default's budget, with a warning.
    EXPECT_EQ(built.gameConfig, (GameConfig{4, Defaults().gameConfig.nbBallsPerDifficulty}));
    EXPECT_EQ(built.dailyBonusConfig, (DailyBonus::DailyBonusConfig{60, {1, 2}}));
    // A missing nested record reads as an empty one, not as the one in Defaults() with its 120
    // seconds. It raises no warning, since zero is an accepted value there.
    EXPECT_EQ(built.adParametersConfig.interstitialConfig, Ads::InterstitialConfig{});
    EXPECT_EQ(built.adParametersConfig.rewardedConfig.bonus, 9);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsSubstring(
        "Remote config gameConfig.nbBallsPerDifficulty = 0 is outside 1..50; the default"));
}

TEST_F(RemoteConfigBuildTest, AValueOutsideItsRangeIsNamedAndTakesTheDefault) {
    struct Case {
        const char* key;
        const char* text;
        const char* warning;
    };
    // Each text is well-formed, so it gets past the reading step and fails only on range;
    // 2147483647, for instance, is the largest 32-bit integer. For a list the warning names the
    // list and its length, not the offending entry: the timing of -3 is reported as "a list of 1".
    const Case cases[] = {
        {"gameConfig", R"({"nbLevelPerDifficulty":2147483647,"nbBallsPerDifficulty":3})",
         "gameConfig.nbLevelPerDifficulty = 2147483647 is outside 1..20"},
        {"gameConfig", R"({"nbLevelPerDifficulty":3,"nbBallsPerDifficulty":-5})",
         "gameConfig.nbBallsPerDifficulty = -5 is outside 1..50"},
        {"ratingConfig", R"({"minLevelIndex":1,"rate":0,"maxShowing":1})",
         "ratingConfig.rate = 0 is outside 1..10000"},
        {"creditsRewardConfig", R"({"step":0,"amount":5})",
         "creditsRewardConfig.step = 0 is outside 1..1000"},
        {"dailyBonusConfig", R"({"timingInMinutes":60,"amounts":[]})",
         "dailyBonusConfig.amounts = a list of 0"},
        {"adParametersConfig", R"({"interstitialConfig":{"capingInSeconds":-1}})",
         "adParametersConfig.interstitialConfig.capingInSeconds = -1 is outside 0..86400"},
        {"localNotificationConfig", R"({"en":{"schedule":[{"timing":-3,"ttl":1,"text":"x","id":1}]}})",
         "localNotificationConfig.en.schedule = a list of 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        values = TextsOf(Served());
        values[c.key] = c.text;
        log.Clear();

        const RemoteConfig built = Build();

        // No error may appear: the record was readable, and an error would mean that it had been
        // replaced whole.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.ContainsSubstring(std::string("Remote config ") + c.warning)) << log.Lines()[0].text;
    }
    // Shows that only the member at fault is replaced: the level count returns to the default 3,
    // while the ball count of 3 comes from the service and not from the default 6.
    values = TextsOf(Served());
    values["gameConfig"] = R"({"nbLevelPerDifficulty":2147483647,"nbBallsPerDifficulty":3})";
    EXPECT_EQ(Build().gameConfig, (GameConfig{Defaults().gameConfig.nbLevelPerDifficulty, 3}));
}

TEST_F(RemoteConfigBuildTest, AMemberTheRecordDoesNotHaveRefusesTheRecord) {
    // Both known members are valid and differ from the defaults, so only the extra one can cause
    // the refusal. A missing member is tolerated, an unknown one is not.
    values["dailyBonusConfig"] = R"({"timingInMinutes":60,"amounts":[1,2],"somethingElse":true})";
    const RemoteConfig built = Build();
    EXPECT_EQ(built.dailyBonusConfig, Defaults().dailyBonusConfig);
    EXPECT_TRUE(log.ContainsSubstring("dailyBonusConfig: somethingElse: unknown member"));
}

TEST(RemoteConfigDefaultsTest, RegistersEveryRecordAsJsonTextInOrderButNoExperiment) {
    Testing::FakeRemoteConfigBridge::Calls calls;
    std::map<std::string, std::string> noValues;
    FirebaseRemoteConfig service(std::make_unique<Testing::FakeRemoteConfigBridge>(calls, noValues));

    Defaults().SetDefaultValues(service);

    // All the defaults are handed over in a single call, as one ordered list of keys and values.
    ASSERT_EQ(calls.defaults.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : calls.defaults[0]) {
        keys.push_back(key);
        // Has to hold before the std::get below, which throws when the variant holds another type.
        ASSERT_TRUE(std::holds_alternative<std::string>(value));
    }
    // This order differs from the order in which the records are read back. UserExperiment is
    // absent, so without a fetch it stays empty.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"creditsRewardConfig", "localNotificationConfig", "ratingConfig",
                                        "adParametersConfig", "dailyBonusConfig", "gameConfig"}));
    // Entry 5 is gameConfig. JSON objects are written with sorted keys, so the balls come before
    // the levels although {3, 6} lists the levels first.
    EXPECT_EQ(std::get<std::string>(calls.defaults[0][5].second),
              R"({"nbBallsPerDifficulty":6,"nbLevelPerDifficulty":3})");
}

TEST(RemoteConfigDefaultsTest, WithoutNetworkTheFirstRecordIsTheDefaultConfiguration) {
    FirebaseRemoteConfig service(
        std::make_unique<Firebase::RemoteConfig::DesktopFirebaseRemoteConfigBridge>());
    Testing::LogCapture log;
    const RemoteConfig defaults = Defaults();

    // The defaults must be registered and then activated before the configuration is built,
    // because its constructor reads them back through the service.
    defaults.SetDefaultValues(service);
    service.ActivateFetched();
    const RemoteConfig built(service, defaults);

    EXPECT_TRUE(built == defaults) << built.ToJson();
    EXPECT_EQ(built.UserExperiment(), "");
    // The empty log matters: had the registered texts been unreadable, the fallback would have
    // produced equal values too, but with errors.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(RemoteConfigJsonTest, TheAuthoredDefaultConfigurationIsCompleteAndReadsBackUnchanged) {
    const std::string text = AuthoredDefaultText();
    ASSERT_FALSE(text.empty());

    auto config = RemoteConfig::FromJson(text);

    ASSERT_TRUE(config.Ok()) << config.Error();
    // Writing it out again gives the same JSON: no member is missing, misspelt or of the wrong type.
    EXPECT_EQ(nlohmann::json::parse(config.Value().ToJson()), nlohmann::json::parse(text));
    const RemoteConfig& defaults = config.Value();
    EXPECT_GT(defaults.gameConfig.nbLevelPerDifficulty, 0);
    EXPECT_GT(defaults.gameConfig.nbBallsPerDifficulty, defaults.gameConfig.nbLevelPerDifficulty);
    EXPECT_GT(defaults.dailyBonusConfig.timingInMinutes, 0);
    EXPECT_FALSE(defaults.dailyBonusConfig.amounts.empty());
    for (int amount : defaults.dailyBonusConfig.amounts)
        EXPECT_GT(amount, 0);  // a step of 0 would end the bonus cycle there
    EXPECT_GT(defaults.creditsRewardConfig.step, 0);
    EXPECT_GT(defaults.adParametersConfig.rewardedConfig.bonus, 0);
    for (const char* language : {"en", "de", "fr", "es", "it", "pt"}) {
        SCOPED_TRACE(language);
        const auto& schedules = defaults.localNotificationConfig.GetLocalNotificationSchedule(language);
        // Every listed language needs a schedule of its own. The last test shows that an empty
        // Italian list stays empty instead of borrowing the English one.
        ASSERT_FALSE(schedules.empty());
        for (const auto& schedule : schedules) {
            EXPECT_NE(schedule.id, 100);  // the daily bonus reminder's id
            EXPECT_GT(schedule.ttl, 0.0f);
            // A text that fails to decode becomes an empty one here, so a single check covers both
            // bad Base64 and an empty message.
            EXPECT_FALSE(
                Common::Base64::DecodeBytes(schedule.text).ValueOr("").empty());  // texts travel as Base64
        }
    }
}

TEST(RemoteConfigJsonTest, AnIncompleteOrMalformedDefaultConfigurationIsRefusedWithTheMember) {
    // Each broken variant is a separate copy of this complete text with a single edit, so the
    // reported error can only stem from that edit.
    nlohmann::json complete = nlohmann::json::parse(Defaults().ToJson());
    nlohmann::json withoutRating = complete;
    withoutRating.erase("ratingConfig");
    nlohmann::json wrongType = complete;
    wrongType["dailyBonusConfig"]["timingInMinutes"] = "a day";
    nlohmann::json noBalls = complete;
    noBalls["gameConfig"]["nbBallsPerDifficulty"] = 0;
    nlohmann::json misspelt = complete;
    misspelt["ratingConfig"]["rates"] = 3;

    struct Case {
        std::string text;
        const char* error;
    };
    // Two of these would pass when they come from the service: a missing record falls back to its
    // default, and a ball count of 0 is replaced with a warning. Here both are refused, since a
    // default configuration has nothing to fall back on.
    const Case cases[] = {
        {withoutRating.dump(), "ratingConfig: missing"},
        {wrongType.dump(), "dailyBonusConfig.timingInMinutes: expected a 32-bit integer"},
        {noBalls.dump(), "gameConfig.nbBallsPerDifficulty: 0 is outside 1..50"},
        {misspelt.dump(), "ratingConfig.rates: unknown member"},
        {"[]", "not a JSON object"},
        {"{", "parse error"},
    };
    for (const Case& c : cases) {
        auto config = RemoteConfig::FromJson(c.text);
        ASSERT_FALSE(config.Ok()) << c.text;
        EXPECT_NE(config.Error().find(c.error), std::string::npos) << config.Error();
    }
    // The control: the unedited text is accepted, so the refusals above are due to the edits and
    // not to the base text.
    EXPECT_TRUE(RemoteConfig::FromJson(complete.dump()).Ok());
}

TEST(RemoteConfigJsonTest, NotificationSchedulesByLanguageAndFromTheirJson) {
    Notifications::LocalNotificationConfig config;
    config.en.schedule = {{1.0f, 2.0f, "en", 1}};
    config.sp.schedule = {{3.0f, 4.0f, "es", 2}};
    Testing::LogCapture log;

    // The language code "es" selects the field named sp.
    EXPECT_EQ(config.GetLocalNotificationSchedule("es")[0].text, "es");
    EXPECT_TRUE(config.GetLocalNotificationSchedule("it").empty());  // Italian has none: none are sent
    // A language the configuration has no field for gets the English schedule, unlike Italian
    // above, which is known but empty.
    EXPECT_EQ(config.GetLocalNotificationSchedule("nl")[0].text, "en");
    EXPECT_EQ(Notifications::LocalNotificationSchedule::CreateFromJson(config.sp.ToJson()),
              config.sp.schedule);
    EXPECT_TRUE(Notifications::LocalNotificationSchedule::CreateFromJson("{oops").empty());
    // The single warning belongs to the malformed text, which gives an empty list instead of
    // failing. The lookups above, including the fall back to English, log none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
