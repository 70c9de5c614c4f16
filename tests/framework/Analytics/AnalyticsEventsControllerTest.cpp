/*
 * Runs the analytics bindings in a real dependency container and compares the exact text that
 * reaches the recording doubles. The fixture binds streams that the tests fire by hand, installs
 * the analytics bindings and starts the scene; a test then publishes a value and collects the
 * outcome with TakeSent, which also clears the record for the next step. Level, language, progress
 * and credit changes are expected as soon as they are published. Advertising outcomes are
 * published from a second thread and expected only after the main-thread dispatcher has been
 * drained. The last test exercises the pool of parameter lists without a scene.
 */
#include "AnalyticsDoubles.h"
#include "di/Container.h"
#include "engine/core/MainThreadDispatcher.h"
#include "framework/Analytics/AnalyticsEventsController.h"
#include "framework/Analytics/AnalyticsInstaller.h"
#include "framework/Common/User/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using Analytics::NetworkReachability;
using Common::LevelDesign::Level;
using Common::LevelDesign::LevelStartData;
using Testing::ManualStream;
using Testing::Sent;

// Implements the interface's own Progress entry point on top of the generic stream, so
// Progress(12) publishes 12 to the subscribers.
class ManualProgressStream final : public ManualStream<Common::User::IUserProgressStream, std::int32_t> {
public:
    void Progress(std::int32_t progression) override { OnNext(progression); }
};

// Gives each getter a different answer, so the expected text shows which one was read: a shown
// interstitial reports "interstitial-next", a failed one "interstitial-last".
class FixedNetworkNames final : public Ads::Network::IAdNetworkNames {
public:
    std::string BannerCurrentNetwork() const override { return "banner-current"; }
    std::string BannerExpectedNetwork() const override { return "banner-expected"; }
    std::string InterstitialLastDisplayedNetwork() const override { return "interstitial-last"; }
    std::string InterstitialNextExpectedNetwork() const override { return "interstitial-next"; }
    std::string RewardedLastDisplayedNetwork() const override { return "rewarded-last"; }
    std::string RewardedNextExpectedNetwork() const override { return "rewarded-next"; }
};

class AnalyticsEventsControllerTest : public Testing::AnalyticsSandbox {
protected:
    // The destructor body runs before the members are destroyed, so the scene lets go of its
    // subscriptions while the streams still exist. A test may already have disposed the scene, so
    // a second Dispose has to be harmless.
    ~AnalyticsEventsControllerTest() override { scene.Dispose(); }

    // The advertising bindings form one group that is present or absent as a whole. The ASSERT
    // needs a function returning void, which is why the helper reports a failed start itself
    // instead of returning a result.
    void StartScene(bool withAdNetwork = true) {
        scene.Bind<Common::User::IUserProgressStream>().FromInstance(progress);
        scene.Bind<Common::User::IUserLanguageSelectedStream>().FromInstance(language);
        scene.Bind<Common::LevelDesign::ILevelBeginStream>().FromInstance(levelBegin);
        scene.Bind<Common::LevelDesign::ILevelCompleteStream>().FromInstance(levelComplete);
        scene.Bind<Analytics::IAttributionSdk>().FromInstance(attribution);
        scene.Bind<Analytics::ICrashReporter>().FromInstance(crashReporter);
        scene.Bind<Analytics::IInternetReachability>().FromInstance(reachability);
        if (withAdNetwork) {
            scene.Bind<Ads::IRewardedEndedStream>().FromInstance(rewardedEnded);
            scene.Bind<Ads::Network::IAdNetworkBannerShownStream>().FromInstance(bannerShown);
            scene.Bind<Ads::Network::IAdNetworkBannerErrorStream>().FromInstance(bannerError);
            scene.Bind<Ads::Network::IAdNetworkInterstitialShownStream>().FromInstance(interstitialShown);
            scene.Bind<Ads::Network::IAdNetworkInterstitialErrorStream>().FromInstance(interstitialError);
            scene.Bind<Ads::Network::IAdNetworkNames>().FromInstance(std::make_shared<FixedNetworkNames>());
        }
        // The doubles are bound first, so they are in place when the installer runs and when Start
        // builds the scene.
        scene.Install<Analytics::AnalyticsInstaller>();
        ASSERT_TRUE(scene.Start());
    }

    // The seed is what events report as level_id: LevelOf(1234, 3, 2, hard) gives level_id "1234",
    // level_index 3 and difficulty_index 2.
    static LevelStartData LevelOf(int seed, int levelIndex, int difficultyIndex, Level::LatticeType type) {
        return LevelStartData(Level{seed, levelIndex, difficultyIndex, type});
    }

    Di::Container scene;
    // The fixture shares ownership of the streams with the container, so a test can still publish
    // after the scene is disposed.
    std::shared_ptr<ManualProgressStream> progress = std::make_shared<ManualProgressStream>();
    std::shared_ptr<ManualStream<Common::User::IUserLanguageSelectedStream, std::string>> language =
        std::make_shared<ManualStream<Common::User::IUserLanguageSelectedStream, std::string>>();
    std::shared_ptr<ManualStream<Common::LevelDesign::ILevelBeginStream, LevelStartData>> levelBegin =
        std::make_shared<ManualStream<Common::LevelDesign::ILevelBeginStream, LevelStartData>>();
    std::shared_ptr<ManualStream<Common::LevelDesign::ILevelCompleteStream, LevelStartData>> levelComplete =
        std::make_shared<ManualStream<Common::LevelDesign::ILevelCompleteStream, LevelStartData>>();
    std::shared_ptr<ManualStream<Ads::IRewardedEndedStream, Ads::AdRewardData>> rewardedEnded =
        std::make_shared<ManualStream<Ads::IRewardedEndedStream, Ads::AdRewardData>>();
    // Carries no data, so the network name in a banner event has to come from IAdNetworkNames.
    std::shared_ptr<ManualStream<Ads::Network::IAdNetworkBannerShownStream, Rx::Unit>> bannerShown =
        std::make_shared<ManualStream<Ads::Network::IAdNetworkBannerShownStream, Rx::Unit>>();
    // Carries the error text, which the expected events leave out: neither "no-fill" nor "timeout"
    // appears in them.
    std::shared_ptr<ManualStream<Ads::Network::IAdNetworkBannerErrorStream, std::string>> bannerError =
        std::make_shared<ManualStream<Ads::Network::IAdNetworkBannerErrorStream, std::string>>();
    std::shared_ptr<ManualStream<Ads::Network::IAdNetworkInterstitialShownStream, Rx::Unit>>
        interstitialShown =
            std::make_shared<ManualStream<Ads::Network::IAdNetworkInterstitialShownStream, Rx::Unit>>();
    std::shared_ptr<ManualStream<Ads::Network::IAdNetworkInterstitialErrorStream, std::string>>
        interstitialError =
            std::make_shared<ManualStream<Ads::Network::IAdNetworkInterstitialErrorStream, std::string>>();
};

TEST_F(AnalyticsEventsControllerTest, ARetriedLevelStartsTwiceAndOnlyItsWinEnds) {
    StartScene();
    const LevelStartData level = LevelOf(1234, 3, 2, Level::LatticeType::hard);

    levelBegin->OnNext(level);  // lost: the level flow publishes no completion
    levelBegin->OnNext(level);
    // The score goes on a copy, since the level that was begun is const and has to stay without
    // one.
    LevelStartData won = level;
    won.SetScore(870);
    levelComplete->OnNext(won);

    // level_id is a text, the indices and the score are numbers.
    const std::string started =
        R"(event game_started {"level_index":3,"level_id":"1234","difficulty_index":2,"lattice_type":"hard"})";
    // One comparison covers the number of events, their order and the order of the keys inside
    // each. The two events differ there: game_started puts level_id before difficulty_index,
    // game_ended puts it after.
    EXPECT_EQ(
        TakeSent(),
        (Sent{
            started, started,
            R"(event game_ended {"level_index":3,"difficulty_index":2,"level_id":"1234","score":870,"lattice_type":"hard"})"}));
}

TEST_F(AnalyticsEventsControllerTest, LanguageAndProgressionBecomeUserProperties) {
    StartScene();

    language->OnNext("fr");
    progress->Progress(12);

    // Both values become properties and no event goes with them; the number 12 is written as text.
    EXPECT_EQ(TakeSent(), (Sent{"property game_language=fr", "property difficulty_max=12"}));
}

TEST_F(AnalyticsEventsControllerTest, EveryCreditMovementSetsTheStockPropertiesThenSendsItsEvent) {
    // Set before the user is built, because the user takes its opening balance from the
    // configuration. Nothing is expected for the opening 25 itself, only for later movements.
    config.startingCredits = 25;
    auto user = std::make_shared<Common::User::User>(config, clock);
    StartScene();

    ASSERT_TRUE(user->UseHint(10, LevelOf(41, 7, 3, Level::LatticeType::normal)));
    // 25 - 10 leaves 15 in stock, and none of it was bought, so the purchased total stays 0. The
    // amount keeps its sign, and object_id is the seed of the level where the hint was used.
    EXPECT_EQ(
        TakeSent(),
        (Sent{
            "property stock_coins=15", "property puchased_coins=0",
            R"(event virtual_currency {"reason":"Hint","currency":"Coins","level_index":7,"difficulty_index":3,"lattice_type":"normal","amount":-10,"object_id":"41","total_amount":15})"}));

    // Movements outside a level carry no level: zero indices and an empty lattice type.
    user->PurchaseReceived(100, "pack_100");
    // 15 + 100 gives 115, and the purchased total rises from 0 to 100. Here object_id is the name
    // of the pack instead of a level seed.
    EXPECT_EQ(
        TakeSent(),
        (Sent{
            "property stock_coins=115", "property puchased_coins=100",
            R"(event virtual_currency {"reason":"Purchase","currency":"Coins","level_index":0,"difficulty_index":0,"lattice_type":"","amount":100,"object_id":"pack_100","total_amount":115})"}));
}

TEST_F(AnalyticsEventsControllerTest, TheAdvertisingIdIsSentOnceKnownAndAgainOnlyWhenItChanges) {
    StartScene();
    const LevelStartData level = LevelOf(5, 5, 5, Level::LatticeType::easy);
    const std::string started =
        R"(event game_started {"level_index":5,"level_id":"5","difficulty_index":5,"lattice_type":"easy"})";

    levelBegin->OnNext(level);
    EXPECT_EQ(TakeSent(), (Sent{started}));  // still unknown: nothing about it

    // Changing the double publishes nothing through the streams; the next level start has to
    // notice the new value. Of the two starts below, the first sends the identifier ahead of its
    // event and the second sends its event alone.
    attribution->adid = "adid-1";
    levelBegin->OnNext(level);
    levelBegin->OnNext(level);
    EXPECT_EQ(TakeSent(),
              (Sent{"property adjust_adid=adid-1", "crash adjust_adid=adid-1", started, started}));

    // A different value counts as new, so it goes once more to both analytics and the crash
    // reporter.
    attribution->adid = "adid-2";
    levelBegin->OnNext(level);
    EXPECT_EQ(TakeSent(), (Sent{"property adjust_adid=adid-2", "crash adjust_adid=adid-2", started}));
}

// Breaks a cycle: AdCase stores a function that takes the fixture, and the fixture is
// parameterised on AdCase. A reference needs no more than this declaration.
class AdvertisingEventsTest;

struct AdCase {
    // Becomes the suffix of the test's name, so it has to be unique in the suite and made of
    // characters GoogleTest accepts there.
    const char* name;
    // Decides the "connexion" text: carrier data gives "3G", a local network "WIFI" and no
    // connection "None".
    NetworkReachability reachability;
    std::function<void(AdvertisingEventsTest&)> publish;
    Sent expected;
};

// The publishing methods are public because the lambdas in the cases live outside the class and
// cannot reach the fixture's protected streams.
class AdvertisingEventsTest : public AnalyticsEventsControllerTest,
                              public ::testing::WithParamInterface<AdCase> {
public:
    void PublishBanner() { bannerShown->OnNext(Rx::Unit{}); }
    void PublishBannerError() { bannerError->OnNext("no-fill"); }
    void PublishInterstitial() { interstitialShown->OnNext(Rx::Unit{}); }
    void PublishInterstitialError() { interstitialError->OnNext("timeout"); }
    // One record describes the whole showing and can lead to two events, the display and then its
    // end or failure. The source text comes out as video_type, and the amount appears as
    // reward_count when a reward was earned.
    void PublishRewarded(bool wasShown, bool hasReward, bool isError, int amount) {
        Ads::AdRewardData end;
        end.wasShown = wasShown;
        end.hasReward = hasReward;
        end.isError = isError;
        end.amount = amount;
        end.source.source = "EndOfGameDoubleDiamonds";
        rewardedEnded->OnNext(end);
    }
};

// Each case publishes from another thread, the way the ad SDK calls back: nothing is sent until
// the main thread runs its queue.
TEST_P(AdvertisingEventsTest, AdvertisingOutcomesAreSentFromTheMainThread) {
    StartScene();
    // Set after the scene has started, so the events match only if the connection is read when an
    // outcome is handled, not at start-up.
    reachability->reachability = GetParam().reachability;

    std::thread sdk([this] { GetParam().publish(*this); });
    // Joining first guarantees that publishing has finished, so the empty result below cannot come
    // from a thread that was merely slow. It also orders the two threads' accesses to the shared
    // doubles.
    sdk.join();
    EXPECT_TRUE(TakeSent().empty());

    // Runs the queued work on the test's own thread, which plays the main thread here.
    Engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(TakeSent(), GetParam().expected);
}

// The opening brace and the end are left out, so a case can close the object directly or first
// append reward_count.
const std::string RewardedSet =
    R"("connexion":"WIFI","ad_type":"rewardedvideo","video_type":"EndOfGameDoubleDiamonds","ad_network":"rewarded-last")";

// A shown interstitial is named after the next expected network and a failed one after the last
// displayed, while both banner outcomes use the current network and carry no post_screen. For
// rewarded videos the flags decide: shown with a reward gives a display and an end with
// reward_count 20, shown with an error gives a display and a failure without a count, and never
// shown gives nothing. The closing lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdvertisingEventsTest,
    ::testing::Values(
        AdCase{
            "InterstitialShown",
            NetworkReachability::ReachableViaCarrierDataNetwork,
            [](AdvertisingEventsTest& fixture) { fixture.PublishInterstitial(); },
            {R"(event advertisement_display {"connexion":"3G","ad_type":"interstitial","post_screen":"PostGame","ad_network":"interstitial-next"})"}},
        AdCase{
            "InterstitialError",
            NetworkReachability::NotReachable,
            [](AdvertisingEventsTest& fixture) { fixture.PublishInterstitialError(); },
            {R"(event advertisement_display_failed {"connexion":"None","ad_type":"interstitial","post_screen":"PostGame","ad_network":"interstitial-last"})"}},
        AdCase{
            "BannerShown",
            NetworkReachability::ReachableViaLocalAreaNetwork,
            [](AdvertisingEventsTest& fixture) { fixture.PublishBanner(); },
            {R"(event advertisement_display {"connexion":"WIFI","ad_type":"banner","ad_network":"banner-current"})"}},
        AdCase{
            "BannerError",
            NetworkReachability::ReachableViaLocalAreaNetwork,
            [](AdvertisingEventsTest& fixture) { fixture.PublishBannerError(); },
            {R"(event advertisement_display_failed {"connexion":"WIFI","ad_type":"banner","ad_network":"banner-current"})"}},
        AdCase{"RewardedWatched",
               NetworkReachability::ReachableViaLocalAreaNetwork,
               [](AdvertisingEventsTest& fixture) { fixture.PublishRewarded(true, true, false, 20); },
               {"event advertisement_display {" + RewardedSet + "}",
                "event advertisement_display_ended {" + RewardedSet + R"(,"reward_count":20})"}},
        AdCase{"RewardedFailedWhileShown",
               NetworkReachability::ReachableViaLocalAreaNetwork,
               [](AdvertisingEventsTest& fixture) { fixture.PublishRewarded(true, false, true, 0); },
               {"event advertisement_display {" + RewardedSet + "}",
                "event advertisement_display_failed {" + RewardedSet + "}"}},
        AdCase{"RewardedNeverShown",
               NetworkReachability::ReachableViaLocalAreaNetwork,
               [](AdvertisingEventsTest& fixture) { fixture.PublishRewarded(false, false, false, 0); },
               {}}),
    [](const ::testing::TestParamInfo<AdCase>& entry) { return std::string(entry.param.name); });

TEST_F(AnalyticsEventsControllerTest, WithoutAnAdNetworkTheOtherEventsStillFlowUntilTheSceneEnds) {
    StartScene(/*withAdNetwork=*/false);
    const LevelStartData level = LevelOf(2, 2, 2, Level::LatticeType::medium);

    levelBegin->OnNext(level);
    // The scene starts without any advertising stream or network names, and the level start still
    // produces its single event.
    EXPECT_EQ(TakeSent().size(), 1u);

    // The streams outlive the scene in the fixture, so the two publications below really happen;
    // they send nothing because the controller no longer listens.
    scene.Dispose();
    levelBegin->OnNext(level);
    language->OnNext("de");
    EXPECT_TRUE(TakeSent().empty());
}

TEST(ParameterListPoolTest, AReturnedListComesBackEmptyWithItsRoom) {
    Analytics::ParameterListPool pool;
    auto list = pool.Take();
    EXPECT_GE(list.capacity(), Analytics::ParameterListPool::NewListCapacity);
    // Makes the list non-empty, so that finding it empty later proves that it was cleared.
    list.push_back(nullptr);
    // Remembered before the list is moved away. Moving a vector keeps its buffer, so meeting the
    // same address again shows that the memory was reused and not allocated anew.
    const auto* storage = list.data();

    pool.Return(std::move(list));
    auto again = pool.Take();
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(again.data(), storage);
    // The pool held one list after Return, and the second Take removed it again.
    EXPECT_EQ(pool.IdleCount(), 0u);
}

}  // namespace
