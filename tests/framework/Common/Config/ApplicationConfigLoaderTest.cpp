/*
 * Checks how the application's JSON asset is turned into a configuration, using a temporary
 * content directory that the tests fill with their own text. FromText writes the asset and loads
 * it, with environment variables looked up in a map instead of the process. The tests cover the
 * authored asset, defaults, derived values, refused input with its error text, and signature
 * numbers that come from the environment and must not show up in logs or errors.
 */
#include "engine/platform/TempDirectory.h"
#include "framework/Common/Config/ApplicationConfigLoader.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using Common::ApplicationConfig;
using Common::ApplicationConfigLoader;
using Engine::LogLevel;

namespace {

// Set by the build and used just to read the authored asset; loading itself takes place in the
// temporary directory.
const std::filesystem::path SourceContent = VARNEL_CONTENT_DIR;

class ApplicationConfigLoaderTest : public ::testing::Test {
protected:
    ApplicationConfigLoaderTest() {
        // Opening an output file does not create its directory, so this has to come before the
        // first Write.
        std::filesystem::create_directories(content.Path() / "config");
        Write("config/default-remote-config.json", R"({"gameConfig": "{}"})");
    }

    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps the bytes as given on every platform. The temporary stream closes at
        // the end of the statement, so the file is complete before it is loaded.
        std::ofstream(content / name, std::ios::binary) << text;
    }
    // Each call replaces the previous asset, so one test can try many texts in turn.
    Engine::Result<ApplicationConfig> FromText(const std::string& text) {
        Write("config/application.json", text);
        return ApplicationConfigLoader::Load(content.Path(), environment);
    }

    Testing::LogCapture log;
    Testing::TempDirectory content;
    std::map<std::string, std::string> variables;
    // Looks the name up when it is called, so a test can change the variables between two loads.
    // An absent name gives no value, which differs from an empty one.
    ApplicationConfigLoader::Environment environment =
        [this](const char* name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end())
            return std::nullopt;
        return it->second;
    };
};

TEST_F(ApplicationConfigLoaderTest, TheAuthoredAssetIsValidAndSetsEveryMember) {
    std::ifstream authored(SourceContent / ApplicationConfigLoader::RelativePath);
    ASSERT_TRUE(authored) << SourceContent;
    auto config = FromText({std::istreambuf_iterator<char>(authored), std::istreambuf_iterator<char>()});
    ASSERT_TRUE(config) << config.Error();
    // Even a notice about an ignored member would fail here, so the authored asset may not contain
    // one.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_GT(config.Value().startingCredits, 0);
    EXPECT_FALSE(config.Value().contactMail.empty());
    EXPECT_FALSE(config.Value().androidApplicationId.empty());
    // This is the text written by the fixture: the path in the asset is resolved against the
    // content directory passed to Load.
    EXPECT_EQ(config.Value().DefaultRemoteConfig(), R"({"gameConfig": "{}"})");
}

TEST_F(ApplicationConfigLoaderTest, MissingMembersKeepTheDefaultsOfANewAsset) {
    auto config = FromText("{}");
    ASSERT_TRUE(config) << config.Error();
    const ApplicationConfig& c = config.Value();
    EXPECT_EQ(c.startingCredits, 0);
    EXPECT_FALSE(c.defaultVibrationOnAndroid);
    EXPECT_TRUE(c.defaultVibrationOnIos);
    EXPECT_FALSE(c.useAttributionSignature);
    EXPECT_EQ(c.targetFps, 60);
    EXPECT_FALSE(c.forceSetAccepted);
    EXPECT_TRUE(c.gdprCloseIsAccepted);
    EXPECT_EQ(c.secretId, 0);
    // The default file exists in the directory, but it is not read unless the asset names it.
    EXPECT_TRUE(c.DefaultRemoteConfig().empty());
}

TEST_F(ApplicationConfigLoaderTest, DerivedAddressesAndThePlatformDefault) {
    auto config = FromText(
        R"({"androidApplicationId": "games.x", "attributionShareTracker": "t1", "defaultVibrationOnAndroid": true,
            "defaultVibrationOnIos": false})");
    ASSERT_TRUE(config) << config.Error();
    EXPECT_EQ(config.Value().RatingUri(), "https://play.google.com/store/apps/details?id=games.x");
    EXPECT_EQ(config.Value().AttributionShareLink(), "https://app.adjust.com/t1");
    // The two platform values differ, so this shows that the build under test follows the Android
    // one.
    EXPECT_TRUE(config.Value().DefaultVibrationOn());
}

TEST_F(ApplicationConfigLoaderTest, ErrorsNameTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* member;
    };
    // Covers wrong types, a fraction, values out of range, a mail address with a query part, and
    // remote configuration paths that are missing, climb out of the content directory or are
    // absolute. 5000000000 is above 2147483647, the largest 32-bit signed integer.
    const Case cases[] = {
        {R"({"startingCredits": "ten"})", "startingCredits"},
        {R"({"startingCredits": 1.5})", "startingCredits"},
        {R"({"startingCredits": -1})", "startingCredits"},
        {R"({"targetFps": 5000000000})", "targetFps"},
        {R"({"targetFps": 0})", "targetFps"},
        {R"({"gdprCloseIsAccepted": 1})", "gdprCloseIsAccepted"},
        {R"({"contactMail": ["a@b"]})", "contactMail"},
        {R"({"contactMail": "support@x.example?cc=someone@else"})", "contactMail"},
        {R"({"defaultRemoteConfig": "config/missing.json"})", "defaultRemoteConfig"},
        {R"({"defaultRemoteConfig": "../outside.json"})", "defaultRemoteConfig"},
        {R"({"defaultRemoteConfig": "/etc/passwd"})", "defaultRemoteConfig"},
    };
    for (const auto& c : cases) {
        auto config = FromText(c.text);
        ASSERT_FALSE(config) << c.text;
        // The message has to contain the full path and then the member, as in
        // ".../config/application.json: targetFps: ".
        std::string expected = (content / "config/application.json").string() + ": " + c.member + ": ";
        EXPECT_NE(config.Error().find(expected), std::string::npos) << config.Error();
    }

    // This file exists but is not valid JSON; the error is charged to the member that names it.
    Write("config/bad-remote.json", "{not json");
    auto config = FromText(R"({"defaultRemoteConfig": "config/bad-remote.json"})");
    ASSERT_FALSE(config);
    EXPECT_NE(config.Error().find(": defaultRemoteConfig: "), std::string::npos) << config.Error();
}

TEST_F(ApplicationConfigLoaderTest, UnreadableFilesAreReportedWithTheirPath) {
    // Calls Load directly, because FromText would first write the asset that has to be absent.
    auto missing = ApplicationConfigLoader::Load(content / "nowhere", environment);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("nowhere/config/application.json: cannot read"), std::string::npos);

    auto malformed = FromText("{\"targetFps\": 60,,}");
    ASSERT_FALSE(malformed);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the path.
    EXPECT_EQ(malformed.Error().rfind((content / "config/application.json").string() + ": ", 0), 0u)
        << malformed.Error();

    // This is valid JSON, but the top level has to be an object.
    auto notAnObject = FromText("[1, 2]");
    ASSERT_FALSE(notAnObject);
}

TEST_F(ApplicationConfigLoaderTest, AMisspeltMemberRefusesTheAsset) {
    // Names are case-sensitive. The load fails instead of dropping the unknown member and quietly
    // keeping the default of 60.
    auto config = FromText(R"({"startingCredits": 10, "targetFPS": 30})");
    ASSERT_FALSE(config);
    EXPECT_EQ(config.Error(), (content / "config/application.json").string() + ": targetFPS: unknown member");
}

TEST_F(ApplicationConfigLoaderTest, SignatureSecretsComeFromTheEnvironmentAndAreNeverShown) {
    variables["VARNEL_ATTRIBUTION_SECRET_ID"] = "987654321";
    variables["VARNEL_ATTRIBUTION_INFO3"] = "-5";
    auto config = FromText(R"({"useAttributionSignature": true, "info1": 111222333444})");
    ASSERT_TRUE(config) << config.Error();
    EXPECT_EQ(config.Value().secretId, 987654321);
    EXPECT_EQ(config.Value().info1, 0);  // the asset's copy is ignored
    EXPECT_EQ(config.Value().info3, -5);
    EXPECT_TRUE(log.ContainsSubstring("member \"info1\" ignored"));
    // The notice names the ignored member but must not repeat its value.
    EXPECT_FALSE(log.ContainsSubstring("111222333444"));

    variables["VARNEL_ATTRIBUTION_INFO2"] = "secret-text";
    // The asset does not switch the signature on, and it is off by default, yet a malformed
    // variable still makes the load fail.
    auto bad = FromText("{}");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.Error().find("VARNEL_ATTRIBUTION_INFO2"), std::string::npos);
    // The error may name the variable but not quote what it holds.
    EXPECT_EQ(bad.Error().find("secret-text"), std::string::npos);
}

}  // namespace
