/*
 * Runs the remote configuration streams in a real container and checks what subscribers receive:
 * the defaults at once, a new record after a successful fetch, and nothing more after a failed
 * one. A test first chooses a fetch URL if it needs one, then calls Start(), records the streams
 * and steps frames by hand, so each published value can be tied to a frame. The Firebase instance
 * and the fetch URL are shared by the whole process, so the fixture resets them around each test.
 * Fetches from the local server finish on another thread, which is why those tests wait in real
 * time as well as in frames.
 */
#include "di/Container.h"
#include "framework/Firebase/RemoteConfig/DesktopFirebaseRemoteConfigBridge.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfig.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfigBridgeBuilder.h"
#include "game/RemoteConfig/AdParametersConfigStream.h"
#include "game/RemoteConfig/CreditsRewardConfigStream.h"
#include "game/RemoteConfig/DailyBonusConfigStream.h"
#include "game/RemoteConfig/LocalNotificationConfigStream.h"
#include "game/RemoteConfig/RatingConfigStream.h"
#include "game/RemoteConfig/RemoteConfigFetchedStream.h"
#include "game/RemoteConfig/RemoteConfigStream.h"
#include "rx/CompositeDisposable.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using Engine::LogLevel;
using Firebase::RemoteConfig::FirebaseRemoteConfig;
using Firebase::RemoteConfig::FirebaseRemoteConfigBridgeBuilder;
using Testing::FrameLoop;
using Testing::LocalHttpServer;

RemoteConfig Defaults() {
    RemoteConfig config;
    config.adParametersConfig.interstitialConfig.capingInSeconds = 120;
    config.adParametersConfig.rewardedConfig.bonus = 25;
    config.dailyBonusConfig = {1440, {20, 30, 40}};
    config.gameConfig = {3, 6};
    config.creditsRewardConfig = {5, 50};
    config.localNotificationConfig.en.schedule = {{24.0f, 24.0f, "aGk=", 1}};
    config.ratingConfig = {6, 12, 3};
    return config;
}

// The remote configuration's bindings as the application installer makes them, in its order.
class RemoteConfigStreamTest : public Testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Proxy variables from the developer's shell could divert requests meant for the local
        // test server.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        FirebaseRemoteConfig::ResetInstance();
    }
    void TearDown() override {
        // Teardown goes from the outside in: the recordings stop first, then the container, then
        // the disposable that was bound into it. The URL is cleared before the instance is reset,
        // so one test's server address does not carry over to the next.
        subscriptions.Dispose();
        container.Dispose();
        projectDisposable->Dispose();
        FirebaseRemoteConfigBridgeBuilder::SetFetchUrl({});
        FirebaseRemoteConfig::ResetInstance();
        FrameTest::TearDown();
    }

    // Called by each test rather than by SetUp(), because a test that uses a server must set the
    // URL and reset the instance beforehand. The ASSERT at the end only leaves this function; the
    // calling test carries on after a failed start.
    void Start() {
        container.Bind<Rx::CompositeDisposable>().FromInstance(projectDisposable);
        container.Bind<RemoteConfig>().FromInstance(Defaults());
        container.BindInterfacesAndSelfTo<RemoteConfigFetchedStream, Analytics::IRemoteConfigFetchedStream>()
            .AsSingle()
            .NonLazy();
        container.BindInterfacesAndSelfTo<RemoteConfigStream, IRemoteConfigStream>().AsSingle().NonLazy();
        container.BindInterfacesAndSelfTo<AdParametersConfigStream, Ads::IAdParametersConfigStream>()
            .AsSingle()
            .NonLazy();
        container.BindInterfacesAndSelfTo<DailyBonusConfigStream, DailyBonus::IDailyBonusConfigStream>()
            .AsSingle()
            .NonLazy();
        container
            .BindInterfacesAndSelfTo<CreditsRewardConfigStream, Common::User::ICreditsRewardConfigStream>()
            .AsSingle()
            .NonLazy();
        container
            .BindInterfacesAndSelfTo<LocalNotificationConfigStream,
                                     Notifications::ILocalNotificationConfigStream>()
            .AsSingle()
            .NonLazy();
        container.BindInterfacesAndSelfTo<RatingConfigStream, Rating::IRatingConfigStream>()
            .AsSingle()
            .NonLazy();
        auto started = container.Start();
        ASSERT_TRUE(started) << started.error;
    }

    template <class T>
    Testing::Recording<Rx::ValueOf<std::shared_ptr<T>>> Record() {
        auto recording = Testing::Record(container.Resolve<T>());
        // The fixture keeps the subscription too, so that TearDown() can end it before the
        // container is disposed.
        subscriptions.Add(recording.subscription);
        return recording;
    }

    // Steps until `done` holds, waiting on the fetch thread between frames.
    template <class P>
    static void StepUntil(P done) {
        // Gives up quietly after 500 rounds, which is 5 s of frame time and at least 2.5 s of real
        // time. Callers therefore have to assert the outcome themselves. The sleep gives the fetch
        // thread real time to finish, which stepping frames alone would not.
        for (int i = 0; i < 500 && !done(); ++i) {
            FrameLoop::Step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Shared with the container, which receives it as a bound instance; TearDown() disposes it
    // only after the container.
    std::shared_ptr<Rx::CompositeDisposable> projectDisposable = std::make_shared<Rx::CompositeDisposable>();
    Di::Container container;
    Rx::CompositeDisposable subscriptions;
    Testing::LogCapture log;
};

TEST_F(RemoteConfigStreamTest, FirstStartWithoutNetworkPublishesTheDefaultsToEveryRecordStream) {
    Start();

    auto configs = Record<IRemoteConfigStream>();
    auto fetched = Record<Analytics::IRemoteConfigFetchedStream>();
    auto ads = Record<Ads::IAdParametersConfigStream>();
    auto bonus = Record<DailyBonus::IDailyBonusConfigStream>();
    auto credits = Record<Common::User::ICreditsRewardConfigStream>();
    auto notifications = Record<Notifications::ILocalNotificationConfigStream>();
    auto rating = Record<Rating::IRatingConfigStream>();

    const RemoteConfig defaults = Defaults();
    // No frame has been stepped yet, so this single value is what the stream hands over on
    // subscription, not the result of a fetch.
    ASSERT_EQ(configs.Values().size(), 1u);
    EXPECT_TRUE(configs.Values()[0] == defaults) << configs.Values()[0].ToJson();
    ASSERT_EQ(fetched.Values().size(), 1u);
    EXPECT_EQ(fetched.Values()[0]->UserExperiment(), "");
    EXPECT_EQ(ads.Values(), std::vector<Ads::AdParametersConfig>{defaults.adParametersConfig});
    EXPECT_EQ(bonus.Values(), std::vector<DailyBonus::DailyBonusConfig>{defaults.dailyBonusConfig});
    EXPECT_EQ(credits.Values(), std::vector<Common::User::CreditsRewardConfig>{defaults.creditsRewardConfig});
    EXPECT_EQ(notifications.Values(),
              std::vector<Notifications::LocalNotificationConfig>{defaults.localNotificationConfig});
    EXPECT_EQ(rating.Values(), std::vector<Rating::RatingConfig>{defaults.ratingConfig});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(FirebaseRemoteConfig::Instance()->IsConfigured());
}

// Ten frames of 0.05 s reach 0.5 s, in second 0, which is even, so a second record follows. Ten of
// 0.15 s reach 1.5 s, in second 1, which is odd, so only the first record exists. Ten of 0.25 s
// reach 2.5 s, in second 2, even again. The half seconds keep rounding away from a change of
// second.
struct ParityCase {
    double frameSeconds;  // ten frames of this reach the second whose parity decides
    std::size_t records;
};

class RemoteConfigStartUpFetchTest : public RemoteConfigStreamTest,
                                     public ::testing::WithParamInterface<ParityCase> {};

TEST_P(RemoteConfigStartUpFetchTest, PublishesAgainTenFramesLaterOnlyInAnEvenSecond) {
    Start();
    auto configs = Record<IRemoteConfigStream>();
    auto rating = Record<Rating::IRatingConfigStream>();

    // Twenty frames go well past the tenth, so a record published late or a third one would show
    // up in the counts.
    FrameLoop::Steps(20, GetParam().frameSeconds);

    // Nothing changed, yet a successful fetch publishes a new record.
    EXPECT_EQ(configs.Values().size(), GetParam().records);
    EXPECT_EQ(rating.Values().size(), GetParam().records);
    // The last record dates from frame 10 when the fetch ran, and from frame 0, the subscription,
    // when it did not.
    EXPECT_EQ(configs.Events().back().frame, GetParam().records == 2 ? 10 : 0);
}

INSTANTIATE_TEST_SUITE_P(BySecond, RemoteConfigStartUpFetchTest,
                         ::testing::Values(ParityCase{0.05, 2}, ParityCase{0.15, 1}, ParityCase{0.25, 2}),
                         [](const auto& entry) {
                             // Rounding keeps the names exact where a product such as 0.15 * 1000
                             // might land just under the whole number; plain truncation could then
                             // give 149.
                             return "FramesOf" +
                                    std::to_string(std::lround(entry.param.frameSeconds * 1000)) + "ms";
                         });

TEST_F(RemoteConfigStreamTest, LaterSubscribersGetTheCurrentRecordAtOnce) {
    Start();
    auto first = Record<IRemoteConfigStream>();
    // Twelve frames of 0.05 s pass frame 10 at 0.5 s, in an even second, so the second record is
    // already out when the late subscriber arrives.
    FrameLoop::Steps(12, 0.05);

    auto late = Record<IRemoteConfigStream>();

    EXPECT_EQ(first.Values().size(), 2u);
    ASSERT_EQ(late.Values().size(), 1u);
    // The late subscriber gets only the newest record, stamped with the frame in which it
    // subscribed; the earlier one is not replayed.
    EXPECT_EQ(late.Events()[0].frame, 12);
}

TEST_F(RemoteConfigStreamTest,
       AFetchedConfigurationReplacesTheReadableRecordsAndKeepsTheDefaultsOfTheOthers) {
    // Mixes the cases in one answer: two readable records, a rating record that is text instead of
    // an object, an experiment name, and three records left out altogether.
    LocalHttpServer server(LocalHttpServer::Response(
        R"({"gameConfig":{"nbLevelPerDifficulty":4,"nbBallsPerDifficulty":3},"ratingConfig":"every 5 levels",)"
        R"("dailyBonusConfig":{"timingInMinutes":30,"amounts":[1,2,3]},"UserExperiment":"B"})"));
    FirebaseRemoteConfigBridgeBuilder::SetFetchUrl(server.Url());
    FirebaseRemoteConfig::ResetInstance();
    Start();
    auto configs = Record<IRemoteConfigStream>();
    auto fetched = Record<Analytics::IRemoteConfigFetchedStream>();

    // Frames of 0.01 s put the tenth at 0.1 s, in second 0, so the even-second condition holds and
    // the fetch goes ahead.
    StepUntil([&] { return configs.Values().size() == 2; });

    ASSERT_EQ(configs.Values().size(), 2u);
    const RemoteConfig current = configs.Values()[1];
    const RemoteConfig defaults = Defaults();
    EXPECT_EQ(current.gameConfig, (GameConfig{4, 3}));
    EXPECT_EQ(current.dailyBonusConfig, (DailyBonus::DailyBonusConfig{30, {1, 2, 3}}));
    EXPECT_EQ(current.ratingConfig, defaults.ratingConfig);
    EXPECT_EQ(current.adParametersConfig, defaults.adParametersConfig);
    EXPECT_EQ(current.localNotificationConfig, defaults.localNotificationConfig);
    EXPECT_EQ(current.UserExperiment(), "B");
    ASSERT_EQ(fetched.Values().size(), 2u);
    EXPECT_EQ(fetched.Values()[1]->UserExperiment(), "B");
    // Only the unreadable rating record is reported. Records absent from the answer keep their
    // defaults without an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("Remote config ratingConfig is unreadable, its default is kept"));
    EXPECT_EQ(server.RequestLines().size(), 1u);
}

TEST_F(RemoteConfigStreamTest, AFailedFetchPublishesNothingAndTheDefaultsStay) {
    LocalHttpServer server(LocalHttpServer::Response("not here", 404));
    FirebaseRemoteConfigBridgeBuilder::SetFetchUrl(server.Url());
    FirebaseRemoteConfig::ResetInstance();
    Start();
    auto configs = Record<IRemoteConfigStream>();

    StepUntil([&] { return log.ContainsSubstring("Remote config fetch failed: "); });
    // Keeps stepping after the failure is logged, so that a record published some frames later
    // would still be caught by the count below.
    FrameLoop::Steps(15, 0.05);

    ASSERT_EQ(configs.Values().size(), 1u);
    EXPECT_TRUE(configs.Values()[0] == Defaults());
    EXPECT_TRUE(log.ContainsSubstring("HTTP status 404"));
}

}  // namespace
