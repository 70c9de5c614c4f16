/*
 * Runs the desktop notification plugin against a real schedule file in a temporary directory, with
 * a fake clock that the tests move forward. Register and Cancel change the file, and the tests
 * read it back with ScheduleFile::Load or through a second plugin on the same path. Nothing is
 * shown until a test calls ShowDue, which compares the schedule with the clock and hands due texts
 * to a collecting notifier.
 */
#include "support/LogCapture.h"

#include "engine/core/WallClock.h"
#include "framework/Common/Persistence/Base64.h"
#include "framework/Notifications/Desktop/DesktopLocalNotificationPlugin.h"
#include "framework/Notifications/Desktop/ScheduleFile.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Notifications::Desktop::DesktopLocalNotificationPlugin;
using Notifications::Desktop::ScheduleFile;

class ShownList final : public Notifications::Desktop::IDesktopNotifier {
public:
    // The body is copied into a string because a view need not outlive the call.
    void Show(std::string_view, std::string_view body) override { shown.emplace_back(body); }
    std::vector<std::string> shown;
};

class DesktopScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs and tests out of each other's
        // files.
        directory = std::filesystem::temp_directory_path() /
                    ("varnel-notifications-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a directory of the same name.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        file = directory / ScheduleFile::FileName;
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::filesystem::path directory;
    std::filesystem::path file;
    std::shared_ptr<Engine::FakeWallClock> clock = std::make_shared<Engine::FakeWallClock>();
};

TEST_F(DesktopScheduleTest, RegisterAndCancelKeepTheScheduleFileWithItsDueAndLapseTimes) {
    DesktopLocalNotificationPlugin plugin(file, clock);
    ASSERT_TRUE(plugin.Register("Come back", 24.0f, 72.0f, 1));
    // Counted from the clock's start at 2024-01-01 00:00, 5.5 h gives 05:30 the same day and 101.5
    // h, four days more, gives 05:30 on January 5.
    ASSERT_TRUE(plugin.Register("QmFjaw==", 5.5f, 101.5f, 100));
    // The replacement goes to the end of the list, so id 100 comes first in the loaded file.
    ASSERT_TRUE(plugin.Register("Come back soon", 12.0f, 60.0f, 1));  // replaces id 1
    ASSERT_TRUE(plugin.Cancel(7));                                    // unknown: nothing to do

    auto loaded = ScheduleFile::Load(file);
    ASSERT_TRUE(loaded) << loaded.Error();
    ASSERT_EQ(loaded.Value().size(), 2u);
    const auto& daily = loaded.Value()[0];
    EXPECT_EQ(daily.id, 100);
    EXPECT_EQ(daily.text, "QmFjaw==");
    EXPECT_EQ(daily.due.ToIso8601(), "2024-01-01T05:30:00.0000000Z");
    EXPECT_EQ(daily.until.ToIso8601(), "2024-01-05T05:30:00.0000000Z");
    EXPECT_FLOAT_EQ(daily.ttl, 101.5f);
    EXPECT_EQ(loaded.Value()[1].text, "Come back soon");
    EXPECT_FALSE(std::filesystem::exists(directory / "local_notifications.json.tmp"));

    ASSERT_TRUE(plugin.Cancel(100));
    // A new run reads what the last one left.
    DesktopLocalNotificationPlugin next(file, clock);
    ASSERT_EQ(next.Scheduled().size(), 1u);
    EXPECT_EQ(next.Scheduled()[0].id, 1);
}

TEST_F(DesktopScheduleTest, UnreadableScheduleFilesAreRefusedNamingTheMember) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error needs only to contain the given part. The third case has a valid id and text, so
    // reading gets as far as "soon", which is no date.
    const Case cases[] = {
        {"not json", "local_notifications.json"},
        {R"({"notifications": [{"id": 1}]})", "notifications[0].text: missing"},
        {R"({"notifications": [{"id": 1, "text": "a", "due": "soon", "until": "2024-01-01", "timing": 1, "ttl": 2}]})",
         "notifications[0].due"},
        {R"({"schedule": []})", "schedule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before Load opens it; opening it truncates the previous case.
        std::ofstream(file) << c.text;
        auto loaded = ScheduleFile::Load(file);
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.Error().find(c.error), std::string::npos) << loaded.Error();
    }
    // The game starts with an empty schedule and replaces the file at the next change.
    Testing::LogCapture log;
    // The file still holds the last case. The capture has to exist before this constructor runs,
    // or its warning would not be counted.
    DesktopLocalNotificationPlugin plugin(file, clock);
    EXPECT_TRUE(plugin.Scheduled().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    ASSERT_TRUE(plugin.Register("a", 1.0f, 2.0f, 1));
    EXPECT_TRUE(ScheduleFile::Load(file));
}

TEST_F(DesktopScheduleTest, ANotificationFallingDueIsShownOnceAndALapsedOneNever) {
    auto shown = std::make_shared<ShownList>();
    DesktopLocalNotificationPlugin plugin(file, clock, shown);
    ASSERT_TRUE(plugin.Register(Common::Base64::EncodeTo64("Your bonus awaits"), 1.0f, 97.0f, 100));
    ASSERT_TRUE(plugin.Register("Come back", 2.0f, 2.5f, 1));
    plugin.ShowDue();
    EXPECT_TRUE(shown->shown.empty());
    clock->Advance(Engine::TimeSpan::FromHours(1.0));
    plugin.ShowDue();
    plugin.ShowDue();
    EXPECT_EQ(shown->shown, std::vector<std::string>{"Your bonus awaits"});
    // The clock jumps from 1 h to 3 h, past the whole window from 2 h to 2.5 h in which id 1 could
    // have been shown.
    clock->Advance(Engine::TimeSpan::FromHours(2.0));  // id 1 lapsed at 2.5 h
    plugin.ShowDue();
    EXPECT_EQ(shown->shown.size(), 1u);
}

TEST_F(DesktopScheduleTest, TheGamesBase64TextsAreShownDecodedAndOtherTextsAsTheyAre) {
    EXPECT_EQ(ScheduleFile::DisplayText(Common::Base64::EncodeTo64("Dein Bonus wartet auf dich!")),
              "Dein Bonus wartet auf dich!");
    EXPECT_EQ(ScheduleFile::DisplayText("Come back and play!"), "Come back and play!");
    // Four letters of the Base64 alphabet decode without error, here to the bytes 4D EB 2D. EB
    // must be followed by a continuation byte in UTF-8 and 2D is none, so the text is kept as
    // written.
    EXPECT_EQ(ScheduleFile::DisplayText("Test"), "Test");  // Base64 of bytes that are no text
    EXPECT_EQ(ScheduleFile::DisplayText(""), "");
}

}  // namespace
