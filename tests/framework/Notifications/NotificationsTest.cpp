/*
 * Checks the way of local notifications from configuration to plugin in two layers. The first
 * tests call NotificationService directly: it stores the registered ids as a comma-terminated list
 * in the player preferences, and the next scheduling reads that list to cancel them before it
 * registers new ones. The later tests put the controller on top, push a value into one of its
 * input subjects, drain the main-thread dispatcher and then look at what reached the plugin.
 * Preferences, dispatcher, focus, frame scheduler and the service's plugin are shared by the whole
 * process, so the fixtures reset them around each test.
 */
#include "support/LogCapture.h"

#include "engine/core/ApplicationFocus.h"
#include "engine/core/MainThreadDispatcher.h"
#include "framework/Common/Persistence/Base64.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Notifications/LocalNotificationController.h"
#include "framework/Notifications/NotificationService.h"
#include "rx/BehaviorSubject.h"
#include "rx/CompositeDisposable.h"
#include "rx/FrameScheduler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Notifications::LocalNotificationConfig;
using Notifications::LocalNotificationController;
using Notifications::LocalNotificationSchedule;
using Notifications::NotificationService;

// The plugin as the calls reach it: "register <id>" and "cancel <id>", with chosen ids failing.
class RecordingPlugin final : public Notifications::ILocalNotificationPlugin {
public:
    Engine::Result<void> Register(std::string_view text, float timing, float ttl, std::int32_t id) override {
        // A failing call returns before it is noted, so the lists hold successful calls only.
        if (failingRegister.contains(id))
            return Engine::Result<void>::Failure("no channel");
        calls.push_back("register " + std::to_string(id));
        // The struct takes timing and ttl before the text, unlike the parameters of Register.
        registered.push_back(LocalNotificationSchedule{timing, ttl, std::string(text), id});
        return Engine::Result<void>::Success();
    }
    Engine::Result<void> Cancel(std::int32_t id) override {
        if (failingCancel.contains(id))
            return Engine::Result<void>::Failure("plugin gone");
        calls.push_back("cancel " + std::to_string(id));
        return Engine::Result<void>::Success();
    }

    std::vector<std::string> calls;
    std::vector<LocalNotificationSchedule> registered;
    std::set<std::int32_t> failingRegister;
    std::set<std::int32_t> failingCancel;
};

// The ttl counts from the same moment as the timing, not from the showing: the default 24 h lapses
// at 72 h, and a timing of 5 h at 53 h.
LocalNotificationSchedule Schedule(std::int32_t id, float timing = 24.0f) {
    return LocalNotificationSchedule{timing, timing + 48.0f, "Come back " + std::to_string(id), id};
}

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::PlayerPrefsStream::GetInstance().Reset();
        Rx::FrameScheduler::Instance().Reset();
        Engine::MainThreadDispatcher::Instance().Clear();
        Engine::ApplicationFocus::Instance().Reset();
        plugin = std::make_shared<RecordingPlugin>();
        // The service is static and has no instance to build, so the plugin has to be in place
        // before a test's first scheduling.
        NotificationService::SetPlugin(plugin);
    }
    void TearDown() override {
        // Takes the plugin out of the static service, so that a later test cannot reach this
        // one's.
        NotificationService::SetPlugin(nullptr);
        Engine::ApplicationFocus::Instance().Reset();
        Engine::MainThreadDispatcher::Instance().Clear();
        Common::PlayerPrefsStream::GetInstance().Reset();
    }
    static std::string Sent() {
        return Common::PlayerPrefsStream::GetInstance().Preferences().GetString(
            NotificationService::PlayerPrefsSaveKey);
    }
    // Tells a removed key from one that holds an empty text, which Sent alone could not show.
    static bool HasSent() {
        return Common::PlayerPrefsStream::GetInstance().Preferences().HasKey(
            NotificationService::PlayerPrefsSaveKey);
    }

    std::shared_ptr<RecordingPlugin> plugin;
};

TEST_F(NotificationsTest, EachSchedulingCancelsTheIdsRegisteredBeforeThenRegistersAndRecordsTheNewSet) {
    const std::vector<LocalNotificationSchedule> first = {Schedule(1), Schedule(2)};
    // The daily notification is a separate argument and is registered after the list, which puts
    // 100 last in the record.
    NotificationService::RegisterLocalNotification(first, Schedule(100, 5.0f));
    EXPECT_EQ(Sent(), "1,2,100,");
    // This call finds "1,2,100," in the preferences and cancels those three ids before it
    // registers 3, so nothing of the old set survives.
    NotificationService::RegisterLocalNotification(std::vector{Schedule(3)}, std::nullopt);
    EXPECT_EQ(plugin->calls, (std::vector<std::string>{"register 1", "register 2", "register 100", "cancel 1",
                                                       "cancel 2", "cancel 100", "register 3"}));
    EXPECT_EQ(Sent(), "3,");
}

TEST_F(NotificationsTest, AFailingRegisterIsLoggedAndSkippedWithoutRecordingItsId) {
    Testing::LogCapture log;
    // Id 2 fails in the middle of the list, which shows that the loop carries on to id 3. Leaving
    // 2 out of the record means that the next scheduling does not try to cancel it.
    plugin->failingRegister = {2};
    NotificationService::RegisterLocalNotification(std::vector{Schedule(1), Schedule(2), Schedule(3)},
                                                   std::nullopt);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "LocalNotificationPlugin.RegisterLocalNotification failed with no channel"));
    EXPECT_EQ(Sent(), "1,3,");
    EXPECT_EQ(plugin->calls, (std::vector<std::string>{"register 1", "register 3"}));
}

TEST_F(NotificationsTest, ClearingCancelsEveryRecordedIdAndAFailingCancelKeepsTheKeyAndStopsTheScheduling) {
    Testing::LogCapture log;
    // Parts that are not integers are left alone.
    Common::PlayerPrefsStream::GetInstance().Preferences().SetString(NotificationService::PlayerPrefsSaveKey,
                                                                     "4,x,,5,-7,");
    // Clearing stops at 5, after 4 has been cancelled.
    plugin->failingCancel = {5};
    NotificationService::RegisterLocalNotification(std::vector{Schedule(1)}, std::nullopt);
    // No "register 1" follows: registering over ids that could not be cancelled would overwrite
    // the record of them.
    EXPECT_EQ(plugin->calls, (std::vector<std::string>{"cancel 4"}));
    // The record stays whole, including the already cancelled 4, so a later attempt starts from
    // the front again.
    EXPECT_EQ(Sent(), "4,x,,5,-7,");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    // The line is logged although the clearing fails.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "ClearLocalNotifications"));

    plugin->failingCancel.clear();
    plugin->calls.clear();
    // With the failure gone, 4 is cancelled a second time and -7 is reached. "x" and the empty
    // part are skipped, while a negative number counts as an integer. Only a complete pass removes
    // the key.
    ASSERT_TRUE(NotificationService::ClearLocalNotifications());
    EXPECT_EQ(plugin->calls, (std::vector<std::string>{"cancel 4", "cancel 5", "cancel -7"}));
    EXPECT_FALSE(HasSent());
}

// The controller over subjects standing for the configuration, the language and the daily bonus.
class LocalNotificationControllerTest : public NotificationsTest {
protected:
    // A BehaviorSubject hands its current value to a new subscriber, so the controller gets a
    // configuration as soon as it subscribes. Overriding one Subscribe hides the inherited
    // overloads, and the using declaration brings them back; the two streams below are built the
    // same way.
    struct ConfigStream final : Notifications::ILocalNotificationConfigStream {
        Rx::BehaviorSubject<LocalNotificationConfig> subject{LocalNotificationConfig{}};
        using Rx::IObservable<LocalNotificationConfig>::Subscribe;
        Rx::Disposable Subscribe(Rx::ObserverPtr<LocalNotificationConfig> o) override {
            return subject.Subscribe(std::move(o));
        }
    };
    struct LanguageStream final : Common::User::IUserLanguageSelectedStream {
        Rx::BehaviorSubject<std::string> subject{std::string("en")};
        using Rx::IObservable<std::string>::Subscribe;
        Rx::Disposable Subscribe(Rx::ObserverPtr<std::string> o) override {
            return subject.Subscribe(std::move(o));
        }
    };
    struct TimeLeftStream final : DailyBonus::IDailyBonusTimeLeft {
        // The 5.5 hours left come back in the daily notification's timing.
        Rx::BehaviorSubject<DailyBonus::DailyBonusState> subject{
            DailyBonus::DailyBonusState{Engine::TimeSpan::FromHours(5.5), {10, 20}, -1}};
        using Rx::IObservable<DailyBonus::DailyBonusState>::Subscribe;
        Rx::Disposable Subscribe(Rx::ObserverPtr<DailyBonus::DailyBonusState> o) override {
            return subject.Subscribe(std::move(o));
        }
    };

    void SetUp() override {
        NotificationsTest::SetUp();
        auto& localization = Localization::LocalizationManager::Instance();
        // All four keys carry the same text, so the expected result does not depend on which of
        // them is picked.
        localization.SetTable("en", {{"DailyBonus/Notif1", "Bonus in {0}"},
                                     {"DailyBonus/Notif2", "Bonus in {0}"},
                                     {"DailyBonus/Notif3", "Bonus in {0}"},
                                     {"DailyBonus/Notif4", "Bonus in {0}"}});
        localization.SetCurrentLanguageCode("en");
        LocalNotificationConfig config;
        config.en.schedule = {Schedule(1), Schedule(2)};
        config.de.schedule = {Schedule(11)};
        // Assigning an empty list differs from assigning none: "it" gets no configured
        // notification, whereas "ja", not set here, gets the English list.
        config.it.schedule = {};
        // The controller does not exist yet; the subject keeps this value until Start subscribes
        // it.
        configStream->subject.OnNext(config);
    }
    void TearDown() override {
        // Disposed before the base fixture clears the shared objects, so that the controller
        // cannot react to their reset. It is null when a test never called Start.
        if (controller)
            controller->Dispose();
        NotificationsTest::TearDown();
    }
    // Passing false hands the controller an empty optional, as in a game without a daily bonus.
    void Start(bool withDailyBonus) {
        controller = std::make_shared<LocalNotificationController>();
        controller->Init(configStream, languageStream,
                         Di::Optional<DailyBonus::IDailyBonusTimeLeft>(withDailyBonus ? timeLeft : nullptr));
        controller->Initialize();
        // Runs the work posted to the main thread, so the first registrations are complete when
        // Start returns.
        Engine::MainThreadDispatcher::Instance().Drain();
    }
    std::vector<std::int32_t> RegisteredIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& s : plugin->registered)
            ids.push_back(s.id);
        return ids;
    }
    // Counts the line that the service logs when it clears, which happens once per scheduling,
    // even when there is nothing to cancel.
    int Schedulings() const {
        int n = 0;
        for (const auto& line : log.Lines())
            n += line.text == "ClearLocalNotifications" ? 1 : 0;
        return n;
    }

    Testing::LogCapture log;
    std::shared_ptr<ConfigStream> configStream = std::make_shared<ConfigStream>();
    std::shared_ptr<LanguageStream> languageStream = std::make_shared<LanguageStream>();
    std::shared_ptr<TimeLeftStream> timeLeft = std::make_shared<TimeLeftStream>();
    std::shared_ptr<LocalNotificationController> controller;
};

TEST_F(LocalNotificationControllerTest, TheLanguagesSchedulesAndTheDailyNotificationAreRegistered) {
    struct Case {
        const char* language;
        std::vector<std::int32_t> ids;
    };
    const Case cases[] = {
        {"en", {1, 2, 100}},
        {"de", {11, 100}},
        {"it", {100}},  // an empty list of its own: only the daily notification
        {"ja", {1, 2, 100}},
    };
    Start(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Drops the registrations of Start and of the previous case, so the ids compared belong to
        // this language alone.
        plugin->registered.clear();
        // The first case repeats the language already selected, and it still leads to a new
        // scheduling.
        languageStream->subject.OnNext(c.language);
        Engine::MainThreadDispatcher::Instance().Drain();
        EXPECT_EQ(RegisteredIds(), c.ids);
    }
}

TEST_F(LocalNotificationControllerTest, TheDailyNotificationAnnouncesTheBonusTimeLeftAndLapsesFourDaysLater) {
    Start(true);
    ASSERT_EQ(plugin->registered.size(), 3u);
    // The daily notification is registered last. The reference points into the vector and is dead
    // once that is cleared below.
    const LocalNotificationSchedule& daily = plugin->registered.back();
    EXPECT_EQ(daily.id, 100);
    EXPECT_FLOAT_EQ(daily.timing, 5.5f);
    // Four days are 96 h, and 5.5 + 96 = 101.5.
    EXPECT_FLOAT_EQ(daily.ttl, 101.5f);
    // The text reaches the plugin in Base64, with {0} already filled in, and not by the hours
    // left.
    EXPECT_EQ(Common::Base64::DecodeFrom64(daily.text).Value(), "Bonus in Varnel");

    // A bonus available now is not announced.
    plugin->registered.clear();
    // With no time left the daily notification is dropped, and the configured ones are still
    // scheduled again.
    timeLeft->subject.OnNext(DailyBonus::DailyBonusState{Engine::TimeSpan::Zero(), {10, 20}, 0});
    Engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(RegisteredIds(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Sent(), "1,2,");
}

TEST_F(LocalNotificationControllerTest,
       NotificationsAreScheduledAgainAtStartOnResumeOnALanguageAndADailyBonusChange) {
    Start(true);
    // Three subjects each deliver a value at subscription, yet start-up makes one scheduling and
    // not three.
    EXPECT_EQ(Schedulings(), 1);
    // Pause and resume together add one scheduling, not one each.
    Engine::ApplicationFocus::Instance().SetPaused(true);
    Engine::ApplicationFocus::Instance().SetPaused(false);
    Engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(Schedulings(), 2);
    languageStream->subject.OnNext("de");
    Engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(Schedulings(), 3);
    timeLeft->subject.OnNext(DailyBonus::DailyBonusState{Engine::TimeSpan::FromHours(2.0), {10, 20}, 0});
    Engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(Schedulings(), 4);
    // Every scheduling cancelled the one before: each id is registered once.
    EXPECT_EQ(Sent(), "11,100,");
    EXPECT_EQ(plugin->calls.back(), "register 100");
}

TEST_F(LocalNotificationControllerTest, WithoutTheDailyBonusOnlyTheConfiguredSchedulesAreRegistered) {
    Start(false);
    EXPECT_EQ(RegisteredIds(), (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
