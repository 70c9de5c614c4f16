/*
 * Tests when an interstitial may be shown and when a rewarded video takes its place. The rule is
 * first checked as a function over a table, then through the controller, which a rig surrounds
 * with hand-fed streams and a clock. A test asks for an ad at a chosen time and reads back "I",
 * "R" or nothing. Being granted an ad does not count as having seen it: the test has to report
 * that itself, and time and asks run on until it does.
 */
#include "AdFakes.h"

#include "di/Container.h"
#include "framework/Ads/IAdParametersConfigStream.h"
#include "framework/Advertising/InterstitialController.h"
#include "framework/Advertising/InterstitialSeenCounter.h"
#include "framework/Advertising/RewardedWantToShowStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Ads::InterstitialConfig;
using Ads::InterstitialController;
using Op = InterstitialConfig::BooleanOp;

InterstitialConfig Pacing(int minProgression, int caping, int frequency, Op op, int rewardedFrequency = 0) {
    InterstitialConfig config;
    config.minProgression = minProgression;
    config.capingInSeconds = caping;
    config.frequency = frequency;
    config.conditionOperator = op;
    config.rewardedFrequency = rewardedFrequency;
    return config;
}

TEST(InterstitialRule, BoundariesOfTimeCountAndProgression) {
    struct Case {
        InterstitialConfig config;
        int progression;
        float delay;
        int count;
        bool showable;
    };
    // Each row gives progression, seconds of delay and number of asks. Limits are inclusive: 120.0
    // s meets a limit of 120 and 119.9 does not. And needs time and count, Or is content with one
    // of them, but progression is required under both, so 1000 s and 100 asks do not help at 4 of
    // 5.
    const std::vector<Case> cases = {
        {Pacing(0, 120, 3, Op::And), 0, 120.0f, 3, true},  {Pacing(0, 120, 3, Op::And), 0, 119.9f, 3, false},
        {Pacing(0, 120, 3, Op::And), 0, 500.0f, 2, false}, {Pacing(0, 120, 3, Op::Or), 0, 10.0f, 3, true},
        {Pacing(0, 120, 3, Op::Or), 0, 120.0f, 1, true},   {Pacing(0, 120, 3, Op::Or), 0, 119.0f, 2, false},
        {Pacing(0, 60, 0, Op::And), 0, 60.0f, 1, true},  // frequency 0 and 1: every ask counts enough
        {Pacing(0, 60, 1, Op::And), 0, 60.0f, 1, true},    {Pacing(5, 0, 0, Op::Or), 4, 1000.0f, 100, false},
        {Pacing(5, 0, 0, Op::Or), 5, 0.0f, 1, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(InterstitialController::IsAdShowable(c.config, c.progression, c.delay, c.count), c.showable)
            << "case " << i;
    }
}

class UserProgressFake : public Testing::FakeStream<Common::User::IUserProgressStream, std::int32_t> {
public:
    // Progress is the input side of the interface; here the value goes straight to the
    // subscribers, so a test raises the progression in one call.
    void Progress(std::int32_t progression) override { OnNext(progression); }
};

// The controller over hand-fed streams, in a container of its own.
struct PacingRig {
    // Binds the fakes, starts the container so that the controller listens, and then sends the
    // first values, so it has to run before any ask. The defaults keep progression and rewarded
    // videos out of the way. A failed ASSERT leaves only this method, not the test that called it.
    void Start(const InterstitialConfig& pacing, int progression = 10, bool rewardedReady = false) {
        container.Bind<Ads::IInterstitialWantToShowStream>().FromInstance(wantToShow);
        container.Bind<Common::User::IUserProgressStream>().FromInstance(progress);
        container.Bind<Ads::IAdParametersConfigStream>().FromInstance(parameters);
        container.Bind<Ads::IInterstitialShownStream>().FromInstance(shown);
        container.Bind<Ads::IRewardedReadyStream>().FromInstance(ready);
        container.Bind<Ads::IRewardedWantToShowStream>().FromInstance(rewardedRequests);
        container.Bind<Ads::IRewardedEndedStream>().FromInstance(ended);
        container.Bind<Ads::DoShowInterstitialStream>().FromInstance(doShow);
        container.Bind<Common::User::IUserHasStopAdsStream>().FromInstance(stopAds);
        container.Bind<Ads::IRealtimeClock>().FromInstance(clock);
        container.BindInterfacesAndSelfTo<InterstitialController>().AsSingle().NonLazy();
        ASSERT_TRUE(container.Start());
        subscriptions.push_back(doShow->Subscribe([this](::Rx::Unit) { shownKinds += "I"; }));
        subscriptions.push_back(rewardedRequests->Subscribe([this](const Ads::RewardedAdSourceType& request) {
            shownKinds += "R";
            lastRequest = request;
        }));
        stopAds->OnNext(false);
        Ads::AdParametersConfig config;
        config.interstitialConfig = pacing;
        parameters->OnNext(config);
        progress->OnNext(progression);
        ready->OnNext(rewardedReady);
    }
    // An ask at `seconds` since start-up; "I", "R" or "" for what it led to.
    std::string AskAt(double seconds) {
        clock->now = seconds;
        // The controller answers during Show(), so whatever is added beyond this length belongs to
        // this ask.
        const std::size_t before = shownKinds.size();
        wantToShow->Show();
        return shownKinds.substr(before);
    }
    // Reports an interstitial as seen, which is the point from which the controller measures time
    // and counts asks anew.
    void SeenAt(double seconds) {
        clock->now = seconds;
        shown->OnNext(::Rx::Unit{});
    }

    std::shared_ptr<Ads::InterstitialWantToShowStream> wantToShow =
        std::make_shared<Ads::InterstitialWantToShowStream>();
    std::shared_ptr<UserProgressFake> progress = std::make_shared<UserProgressFake>();
    std::shared_ptr<Testing::FakeStream<Ads::IAdParametersConfigStream, Ads::AdParametersConfig>> parameters =
        std::make_shared<Testing::FakeStream<Ads::IAdParametersConfigStream, Ads::AdParametersConfig>>();
    std::shared_ptr<Testing::FakeStream<Ads::IInterstitialShownStream, ::Rx::Unit>> shown =
        std::make_shared<Testing::FakeStream<Ads::IInterstitialShownStream, ::Rx::Unit>>();
    std::shared_ptr<Testing::FakeStream<Ads::IRewardedReadyStream, bool>> ready =
        std::make_shared<Testing::FakeStream<Ads::IRewardedReadyStream, bool>>();
    std::shared_ptr<Ads::RewardedWantToShowStream> rewardedRequests =
        std::make_shared<Ads::RewardedWantToShowStream>();
    std::shared_ptr<Testing::FakeStream<Ads::IRewardedEndedStream, Ads::AdRewardData>> ended =
        std::make_shared<Testing::FakeStream<Ads::IRewardedEndedStream, Ads::AdRewardData>>();
    std::shared_ptr<Ads::DoShowInterstitialStream> doShow = std::make_shared<Ads::DoShowInterstitialStream>();
    std::shared_ptr<Testing::FakeStream<Common::User::IUserHasStopAdsStream, bool>> stopAds =
        std::make_shared<Testing::FakeStream<Common::User::IUserHasStopAdsStream, bool>>();
    std::shared_ptr<Testing::FakeRealtimeClock> clock = std::make_shared<Testing::FakeRealtimeClock>();
    std::string shownKinds;
    Ads::RewardedAdSourceType lastRequest;
    Di::Container container;
    std::vector<::Rx::Disposable> subscriptions;

    PacingRig() = default;
    PacingRig(const PacingRig&) = delete;
    PacingRig& operator=(const PacingRig&) = delete;
    // The handlers write to shownKinds and lastRequest through this, so they are disposed of
    // before the members go.
    ~PacingRig() {
        for (auto& subscription : subscriptions)
            subscription.Dispose();
    }
};

class InterstitialControllerTest : public Testing::AdTest {};

TEST_F(InterstitialControllerTest, AndWaitsForBothTimeAndCountSinceStartUp) {
    PacingRig rig;
    rig.Start(Pacing(0, 120, 3, Op::And));
    std::string kinds;
    // At 30 and 60 both time and count fall short; at 130 the third ask meets both, measured from
    // start-up. The ask at 150 succeeds again because no ad was reported as seen.
    for (double at : {30.0, 60.0, 130.0, 150.0})
        kinds += rig.AskAt(at) + ".";
    EXPECT_EQ(kinds, "..I.I.");
}

TEST_F(InterstitialControllerTest, OrTakesEitherConditionAndOnlyAnAdSeenResetsIt) {
    PacingRig rig;
    rig.Start(Pacing(0, 120, 3, Op::Or));
    std::string kinds;
    for (double at : {10.0, 20.0, 40.0})
        kinds += rig.AskAt(at) + ".";
    EXPECT_EQ(kinds, "..I.");
    // The ad seen at 41 restarts both measures: the ask at 100 comes 59 s later with a count of
    // one, so neither condition is met.
    rig.SeenAt(41);
    EXPECT_EQ(rig.AskAt(100), "");
    EXPECT_EQ(rig.AskAt(162), "I");  // 121 s after the ad seen, the first ask since
}

TEST_F(InterstitialControllerTest, AsksBelowTheProgressionCountOnceItIsReached) {
    PacingRig rig;
    rig.Start(Pacing(5, 1000, 3, Op::And), 2);
    // The limit of 1000 s is long past, which leaves progression and count as the conditions that
    // hold the ad back.
    rig.clock->now = 2000;
    EXPECT_EQ(rig.AskAt(2000), "");
    EXPECT_EQ(rig.AskAt(2001), "");
    rig.progress->Progress(5);
    EXPECT_EQ(rig.AskAt(2002), "I");  // the third ask, the two earlier included
}

TEST_F(InterstitialControllerTest, AfterTheRemovalOfAdsAsksNeitherShowNorCount) {
    PacingRig rig;
    rig.Start(Pacing(0, 0, 2, Op::And));
    rig.stopAds->OnNext(true);
    // Had these three asks counted, the one at 4 would pass with a frequency of 2. It does not;
    // the count starts there, and the ask at 5 is the second.
    for (double at : {1.0, 2.0, 3.0})
        EXPECT_EQ(rig.AskAt(at), "");
    rig.stopAds->OnNext(false);
    EXPECT_EQ(rig.AskAt(4), "");
    EXPECT_EQ(rig.AskAt(5), "I");
}

TEST_F(InterstitialControllerTest, EveryNthAdIsAReadyRewardedVideoThatGrantsNothing) {
    struct Case {
        int rewardedFrequency;
        bool ready;
        std::string kinds;  // ads 1 to 7 since start-up
    };
    // With a frequency of 3, ads 3 and 6 are rewarded videos. A frequency of 1 still leaves the
    // first ad an interstitial, 0 turns the replacement off, and without a ready video the
    // interstitial is shown as usual.
    for (const Case& c : std::vector<Case>{
             {3, true, "IIRIIRI"}, {3, false, "IIIIIII"}, {1, true, "IRRRRRR"}, {0, true, "IIIIIII"}}) {
        PacingRig fixture;
        fixture.Start(Pacing(0, 0, 0, Op::And, c.rewardedFrequency), 10, c.ready);
        // Each ad is reported back on the stream of its own kind before the next ask. Time and
        // count limits are 0 here, so pacing holds nothing back.
        for (int ad = 1; ad <= 7; ++ad) {
            const std::string kind = fixture.AskAt(ad);
            if (kind == "I")
                fixture.SeenAt(ad);
            if (kind == "R")
                fixture.ended->OnNext(Ads::AdRewardData{false, false, true, fixture.lastRequest, 0});
        }
        EXPECT_EQ(fixture.shownKinds, c.kinds) << "rewardedFrequency " << c.rewardedFrequency;
        if (c.kinds.find('R') != std::string::npos) {
            EXPECT_EQ(fixture.lastRequest,
                      (Ads::RewardedAdSourceType{"InterstitialReplaced", false, true, 0}));
        }
    }
}

TEST_F(InterstitialControllerTest, TheSeenCounterKeepsTheLifetimeCount) {
    PacingRig rig;
    // The count goes on from the stored 4, so two ads give 5 and 6 and the total is written back.
    // Subscribing does not send the 4 itself.
    Common::PlayerPrefsStream::GetInstance().SetIntValue("issc", 4);
    Di::Container counter;
    counter.Bind<Ads::IInterstitialShownStream>().FromInstance(rig.shown);
    counter.Bind<::Rx::CompositeDisposable>().FromInstance(std::make_shared<::Rx::CompositeDisposable>());
    counter.BindInterfacesAndSelfTo<Ads::InterstitialSeenCounter, Ads::IInterstitialSeenCounter>().AsSingle();
    ASSERT_TRUE(counter.Start());
    std::vector<int> counts;
    ::Rx::Disposable subscription = counter.Resolve<Ads::IInterstitialSeenCounter>()->Subscribe(
        [&](std::int32_t n) { counts.push_back(n); });
    rig.shown->OnNext(::Rx::Unit{});
    rig.shown->OnNext(::Rx::Unit{});
    EXPECT_EQ(counts, (std::vector<int>{5, 6}));
    EXPECT_EQ(Common::PlayerPrefsStream::GetInstance().GetIntValue("issc"), 6);
    // The handler refers to the local vector, so it is removed before that goes out of scope.
    subscription.Dispose();
}

}  // namespace
