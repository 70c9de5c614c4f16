/*
 * Tests the rewarded-video streams and their controller against hand-fed ad network events.
 * RewardedRig binds fakes for the network, the parameters, the login and the view changes, starts
 * the real classes on top of them and records the outcomes. A test pushes parameters, makes a
 * request, feeds events such as completed or hidden and lets time pass, then checks outcomes,
 * credits, readiness or fetches. Two clocks are involved: Seconds() drives the short waits, while
 * the cool-down is judged by a fake wall clock that the tests advance themselves. The cool-down's
 * state lives in the shared player preferences, outside the rig.
 */
#include "AdFakes.h"

#include "di/Container.h"
#include "framework/Ads/IAdParametersConfigStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedCompletedStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedErrorStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedFetchErrorStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedFetchedStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedHiddenStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedShownStream.h"
#include "framework/Advertising/RewardedController.h"
#include "framework/Advertising/RewardedEndedStream.h"
#include "framework/Advertising/RewardedReadyStream.h"
#include "framework/Advertising/RewardedWantToFetchStream.h"
#include "framework/Advertising/RewardedWantToShowStream.h"
#include "framework/Common/User/User.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Ads::AdRewardData;
using Ads::RewardedAdSourceType;
using Testing::FakeStream;
// For events that carry no data beyond the fact that they happened; CodeStream below is for
// errors, which bring a string.
template <class I>
using UnitStream = FakeStream<I, ::Rx::Unit>;
template <class I>
using CodeStream = FakeStream<I, std::string>;

// The defaults allow 3 videos per 60 minutes, so a test that isn't about the cool-down names the
// bonus alone.
Ads::AdParametersConfig Parameters(int bonus, int coolDownInMinutes = 60, int countPerPeriod = 3) {
    Ads::AdParametersConfig config;
    config.rewardedConfig.bonus = bonus;
    config.rewardedConfig.coolDownInMinutes = coolDownInMinutes;
    config.rewardedConfig.countPerPeriod = countPerPeriod;
    return config;
}

// Every stream of the rewarded videos over hand-fed ad events, in one container.
struct RewardedRig {
    // The bindings have to be complete before Start(), and the request and outcome streams are
    // resolved after it. Outcomes are recorded from here on, so a test can feed events as soon as
    // the rig exists.
    RewardedRig() {
        container.Bind<Ads::Network::IAdNetworkRewardedCompletedStream>().FromInstance(completed);
        container.Bind<Ads::Network::IAdNetworkRewardedErrorStream>().FromInstance(error);
        container.Bind<Ads::Network::IAdNetworkRewardedHiddenStream>().FromInstance(hidden);
        container.Bind<Ads::Network::IAdNetworkRewardedFetchedStream>().FromInstance(fetched);
        container.Bind<Ads::Network::IAdNetworkRewardedFetchErrorStream>().FromInstance(fetchError);
        container.Bind<Ads::Network::IAdNetworkRewardedShownStream>().FromInstance(shown);
        container.Bind<Ads::IAdParametersConfigStream>().FromInstance(parameters);
        container.Bind<Ads::Network::IAdNetwork>().FromInstance(network);
        container.Bind<Engine::IWallClock>().FromInstance(wallClock);
        container.Bind<Common::User::IUserLoggedStream>().FromInstance(logged);
        container.Bind<::ViewManager::IViewChangedStream>().FromInstance(viewChanged);
        // The id of the rewarded view: a change to view 4 makes the request stream ask for a video
        // by itself.
        container.Bind<int>().WithId("RewardedView").FromInstance(4);
        // One instance serves the concrete type and both interfaces, so Show() on the resolved
        // class reaches whoever listens through an interface.
        container
            .BindInterfacesAndSelfTo<Ads::RewardedWantToShowStream, Ads::IRewardedWantToShowStream,
                                     Ads::IWantToShowRewardedStream>()
            .AsSingle();
        container.BindInterfacesAndSelfTo<Ads::RewardedEndedStream, Ads::IRewardedEndedStream>().AsSingle();
        container.BindInterfacesAndSelfTo<Ads::RewardedReadyStream, Ads::IRewardedReadyStream>().AsSingle();
        container.BindInterfacesAndSelfTo<Ads::RewardedWantToFetchStream, Ads::IWantToFetchRewardedStream>()
            .AsSingle();
        // The rig never resolves the controller, so NonLazy is what has it created when the
        // container starts.
        container.BindInterfacesAndSelfTo<Ads::RewardedController>().AsSingle().NonLazy();
        container.Bind<::Rx::CompositeDisposable>().FromInstance(
            std::make_shared<::Rx::CompositeDisposable>());
        EXPECT_TRUE(container.Start());
        requests = container.Resolve<Ads::RewardedWantToShowStream>();
        subscription = container.Resolve<Ads::IRewardedEndedStream>()->Subscribe(
            [this](const AdRewardData& outcome) { outcomes.push_back(outcome); });
    }
    // Stops the callback, which writes to outcomes through this, before the members are destroyed.
    ~RewardedRig() { subscription.Dispose(); }
    // The outcome callback holds the address of this rig, so a copy would go on recording into the
    // original.
    RewardedRig(const RewardedRig&) = delete;
    RewardedRig& operator=(const RewardedRig&) = delete;

    std::shared_ptr<UnitStream<Ads::Network::IAdNetworkRewardedCompletedStream>> completed =
        std::make_shared<UnitStream<Ads::Network::IAdNetworkRewardedCompletedStream>>();
    std::shared_ptr<CodeStream<Ads::Network::IAdNetworkRewardedErrorStream>> error =
        std::make_shared<CodeStream<Ads::Network::IAdNetworkRewardedErrorStream>>();
    std::shared_ptr<UnitStream<Ads::Network::IAdNetworkRewardedHiddenStream>> hidden =
        std::make_shared<UnitStream<Ads::Network::IAdNetworkRewardedHiddenStream>>();
    std::shared_ptr<UnitStream<Ads::Network::IAdNetworkRewardedFetchedStream>> fetched =
        std::make_shared<UnitStream<Ads::Network::IAdNetworkRewardedFetchedStream>>();
    std::shared_ptr<CodeStream<Ads::Network::IAdNetworkRewardedFetchErrorStream>> fetchError =
        std::make_shared<CodeStream<Ads::Network::IAdNetworkRewardedFetchErrorStream>>();
    std::shared_ptr<UnitStream<Ads::Network::IAdNetworkRewardedShownStream>> shown =
        std::make_shared<UnitStream<Ads::Network::IAdNetworkRewardedShownStream>>();
    std::shared_ptr<FakeStream<Ads::IAdParametersConfigStream, Ads::AdParametersConfig>> parameters =
        std::make_shared<FakeStream<Ads::IAdParametersConfigStream, Ads::AdParametersConfig>>();
    std::shared_ptr<Testing::FakeAdNetwork> network = std::make_shared<Testing::FakeAdNetwork>();
    std::shared_ptr<Engine::FakeWallClock> wallClock = std::make_shared<Engine::FakeWallClock>();
    std::shared_ptr<FakeStream<Common::User::IUserLoggedStream, std::shared_ptr<Common::User::User>>> logged =
        std::make_shared<FakeStream<Common::User::IUserLoggedStream, std::shared_ptr<Common::User::User>>>();
    std::shared_ptr<FakeStream<::ViewManager::IViewChangedStream, ::ViewManager::ViewChangeData>>
        viewChanged =
            std::make_shared<FakeStream<::ViewManager::IViewChangedStream, ::ViewManager::ViewChangeData>>();
    // Declared after the fakes, so it is destroyed before the rig lets go of its own references to
    // them.
    Di::Container container;
    std::shared_ptr<Ads::RewardedWantToShowStream> requests;
    std::vector<AdRewardData> outcomes;
    ::Rx::Disposable subscription;
};

class RewardedVideoTest : public Testing::AdTest {};

// Overrides the amount: a reward pays 40 whatever bonus the parameters name.
const RewardedAdSourceType DoubleDiamonds{"EndOfGameDoubleDiamonds", false, true, 40};

// Completed and error end a request at once. Hidden alone ends it without a reward after one
// second, which leaves time for a late completed event: H gives nothing at 0.9 s and an unrewarded
// outcome at 1.0 s, while HC pays 40. If the network isn't ready, the outcome comes on the next
// frame with its shown flag false.
TEST_F(RewardedVideoTest, EachRequestEndsInOneOutcomeOfItsKind) {
    struct Case {
        const char* events;  // C completed, E error, H hidden, in this order
        bool ready;
        double wait;  // s after the events
        std::optional<AdRewardData> outcome;
    };
    const std::vector<Case> cases = {
        {"C", true, 0.0, AdRewardData{true, false, true, DoubleDiamonds, 40}},
        {"E", true, 0.0, AdRewardData{false, true, true, DoubleDiamonds, 0}},
        {"H", true, 0.9, std::nullopt},
        {"H", true, 1.0, AdRewardData{false, false, true, DoubleDiamonds, 0}},
        {"HC", true, 2.0, AdRewardData{true, false, true, DoubleDiamonds, 40}},
        {"CH", true, 2.0, AdRewardData{true, false, true, DoubleDiamonds, 40}},
        {"", false, 0.1, AdRewardData{false, false, false, DoubleDiamonds, 0}},
    };
    for (const Case& c : cases) {
        RewardedRig rig;
        rig.network->rewardedReady = c.ready;
        rig.parameters->OnNext(Parameters(15));
        rig.requests->Show(DoubleDiamonds);
        // The events follow each other with no time in between, so in HC the completed event falls
        // well inside the second that hidden waits.
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'C')
                rig.completed->OnNext(::Rx::Unit{});
            if (*e == 'E')
                rig.error->OnNext("no fill");
            if (*e == 'H')
                rig.hidden->OnNext(::Rx::Unit{});
        }
        if (!c.ready) {
            EXPECT_TRUE(rig.outcomes.empty()) << "not before the next frame";
        }
        Seconds(c.wait);
        // The exact count also rules out a second outcome: HC and CH run for 2 s, past the hidden
        // delay, and must still give one.
        ASSERT_EQ(rig.outcomes.size(), c.outcome ? 1u : 0u) << "events " << c.events;
        if (c.outcome) {
            EXPECT_EQ(rig.outcomes[0], *c.outcome) << "events " << c.events;
        }
        // A video that isn't ready must not be asked of the network at all, although the request
        // still gets its outcome.
        EXPECT_EQ(rig.network->Count("ShowRewarded"), c.ready ? 1 : 0);
    }
}

// Without the override flag the amount is the configured bonus. New parameters during a pending
// request show the video again and replace the first attempt, so one completed event gives one
// outcome of 25, not a second one of 15.
TEST_F(RewardedVideoTest, ARequestWithoutOverrideGrantsTheBonusAndNewParametersStartASecondAttempt) {
    RewardedRig rig;
    rig.parameters->OnNext(Parameters(15));
    rig.requests->Show(RewardedAdSourceType{"Regular", true, false, 0});
    rig.parameters->OnNext(Parameters(25));
    EXPECT_EQ(rig.network->Count("ShowRewarded"), 2);
    rig.completed->OnNext(::Rx::Unit{});
    ASSERT_EQ(rig.outcomes.size(), 1u);
    EXPECT_EQ(rig.outcomes[0].amount, 25);
}

// A source that overrides the amount with 0 still gets its outcome, but adds no credits and
// doesn't use up the cool-down. The view's own request pays the bonus of 15 and raises the stored
// count to 1.
TEST_F(RewardedVideoTest, OnlyWatchedVideosWithCreditsPayAndCountForTheCoolDown) {
    RewardedRig rig;
    Common::ApplicationConfig application;
    auto user = std::make_shared<Common::User::User>(application, rig.wallClock);
    rig.logged->OnNext(user);
    rig.parameters->OnNext(Parameters(15));
    auto& prefs = Common::PlayerPrefsStream::GetInstance().Preferences();
    // Both sources have the override flag set and an amount of 0, so the bonus of 15 must not
    // apply to them.
    for (const char* source : {"EndOfGameRetry", "InterstitialReplaced"}) {
        rig.requests->Show(RewardedAdSourceType{source, false, true, 0});
        rig.completed->OnNext(::Rx::Unit{});
    }
    EXPECT_EQ(user->Credits(), 0);
    EXPECT_FALSE(prefs.HasKey("ar_cdvk"));

    rig.viewChanged->OnNext(::ViewManager::ViewChangeData{4, 1, "Click"});  // the rewarded view asks
    rig.completed->OnNext(::Rx::Unit{});
    EXPECT_EQ(user->Credits(), 15);
    EXPECT_EQ(prefs.GetInt("ar_cdvk"), 1);
    // Two unpaid outcomes and one paid: the cool-down and the credits are skipped for the first
    // two, not the outcomes.
    ASSERT_EQ(rig.outcomes.size(), 3u);
    EXPECT_EQ(rig.outcomes[2].source, (RewardedAdSourceType{"Regular", true, false, 0}));
}

// The period runs from its first video, not from the latest one. CoolDownAllowsShow() does more
// than answer: when the period is over or its stored start can't be used, it also removes the
// stored keys, which is why the checks look at the preferences after the call.
TEST_F(RewardedVideoTest, CoolDownAllowsCountPerPeriodThenClearsWhenThePeriodEndsOrTheClockGoesBack) {
    auto& prefs = Common::PlayerPrefsStream::GetInstance().Preferences();
    Engine::FakeWallClock clock;
    const Ads::RewardedConfig config = Parameters(15, 60, 3).rewardedConfig;
    EXPECT_TRUE(config.CoolDownAllowsShow(prefs, clock));
    // Videos are counted at 0, 10 and 20 minutes, and the clock stands at 30 when the loop ends.
    for (int i = 0; i < 3; ++i) {
        Ads::RewardedConfig::AddCooldownSeen(prefs, clock);
        clock.Advance(Engine::TimeSpan::FromMinutes(10));
    }
    EXPECT_FALSE(config.CoolDownAllowsShow(prefs, clock));
    clock.Advance(Engine::TimeSpan::FromMinutes(29.9));  // 59.9 min after the first
    EXPECT_FALSE(config.CoolDownAllowsShow(prefs, clock));
    // Exactly 60 minutes after the first video is enough, so the limit itself belongs to the new
    // period.
    clock.Advance(Engine::TimeSpan::FromMinutes(0.1));
    EXPECT_TRUE(config.CoolDownAllowsShow(prefs, clock));
    EXPECT_FALSE(prefs.HasKey("ar_cdsk"));

    Ads::RewardedConfig::AddCooldownSeen(prefs, clock);
    EXPECT_EQ(prefs.GetInt("ar_cdvk"), 1) << "a new period starts with its first video";
    // Puts the count at its limit again, so that what allows the next show is the clock standing
    // before the start of the period and not a free slot.
    prefs.SetInt("ar_cdvk", 3);
    clock.Advance(Engine::TimeSpan::FromMinutes(-5));
    EXPECT_TRUE(config.CoolDownAllowsShow(prefs, clock));
    EXPECT_FALSE(prefs.HasKey("ar_cdsk"));

    // A stored value that can't be read must not block videos for good: it is dropped and the show
    // allowed.
    prefs.SetString("ar_cdsk", "12x");
    EXPECT_TRUE(config.CoolDownAllowsShow(prefs, clock));
    EXPECT_FALSE(prefs.HasKey("ar_cdsk"));
}

// Readiness needs both a fetched video and a cool-down that allows it. The cool-down has no event
// of its own, so it is judged again once a minute and when the application resumes, and a change
// in it shows up no sooner than that.
TEST_F(RewardedVideoTest, ReadinessFollowsTheNetworkAndTheCoolDownAtEachReCheck) {
    RewardedRig rig;
    std::vector<bool> ready;
    rig.container.Resolve<Ads::IRewardedReadyStream>()->Subscribe([&](bool r) { ready.push_back(r); });
    rig.parameters->OnNext(Parameters(15, 60, 3));
    rig.fetched->OnNext(::Rx::Unit{});
    rig.shown->OnNext(::Rx::Unit{});
    rig.fetched->OnNext(::Rx::Unit{});
    // The first false precedes any fetched event; then fetched, shown and fetched again give true,
    // false and true.
    EXPECT_EQ(ready, (std::vector<bool>{false, true, false, true}));

    auto& prefs = Common::PlayerPrefsStream::GetInstance().Preferences();
    // Uses up all 3 videos of the period by writing to the preferences directly. No stream reports
    // this, so the last value stays true until the next check.
    for (int i = 0; i < 3; ++i)
        Ads::RewardedConfig::AddCooldownSeen(prefs, *rig.wallClock);
    Seconds(60.0);  // the minute's re-check
    EXPECT_EQ(ready.back(), false);
    // The period is now over on the wall clock, but advancing it triggers no check, and neither
    // does pausing.
    rig.wallClock->Advance(Engine::TimeSpan::FromMinutes(60));
    Engine::ApplicationFocus::Instance().SetPaused(true);
    EXPECT_EQ(ready.back(), false);
    Engine::ApplicationFocus::Instance().SetPaused(false);  // resumed: judged again
    EXPECT_EQ(ready.back(), true);
}

// One fetch follows login and parameters, the next comes one second after an outcome, and a failed
// fetch is repeated after three seconds. Each wait is checked just before and right at its end.
TEST_F(RewardedVideoTest, FetchesAtLoginThenAfterEachOutcomeAndRetriesErrorsAfterThreeSeconds) {
    RewardedRig rig;
    std::vector<double> fetches;
    rig.container.Resolve<Ads::IWantToFetchRewardedStream>()->Subscribe(
        [&](::Rx::Unit) { fetches.push_back(Engine::Time::UnscaledTime()); });
    rig.logged->OnNext(nullptr);
    rig.parameters->OnNext(Parameters(15));
    ASSERT_EQ(fetches.size(), 1u);

    // With the network not ready the request ends on the next frame, which gives an outcome
    // without feeding any video event.
    rig.network->rewardedReady = false;
    rig.requests->Show(DoubleDiamonds);
    Seconds(0.1);  // the not-shown outcome
    ASSERT_EQ(rig.outcomes.size(), 1u);
    // Counted from the outcome and not from the request: 0.9 s is too early, and the further 0.1 s
    // completes the second.
    Seconds(0.9);
    EXPECT_EQ(fetches.size(), 1u);
    Seconds(0.1);
    ASSERT_EQ(fetches.size(), 2u);

    rig.fetchError->OnNext("no fill");
    Seconds(2.9);
    EXPECT_EQ(fetches.size(), 2u);
    Seconds(0.1);
    EXPECT_EQ(fetches.size(), 3u);
    // A fetch can also be asked for by hand: the concrete type and the interface are one instance,
    // so the subscriber above hears it at once.
    rig.container.Resolve<Ads::RewardedWantToFetchStream>()->OnNext(::Rx::Unit{});
    EXPECT_EQ(fetches.size(), 4u);
}

}  // namespace
