/*
 * Tests a simulated ad network that takes load, show and answer calls and reports what happened
 * through a trace and through event handlers. The usual test builds a network on the stepped
 * clock, attaches a log, moves time forward with Tick and compares the lines in order. Tick takes
 * absolute seconds, so a load asked for at 0 with a latency of 1 answers at Tick(1.0). Calls made
 * after a Tick need another one, even at the same time, before their events are sure to be in the
 * log.
 */
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Ads::Simulation::AdAnswer;
using Ads::Simulation::AdFormat;
using Ads::Simulation::AdProfile;
using Ads::Simulation::AdTrace;
using Ads::Simulation::SimulatedAdNetwork;

// "<kind> <format> <operation or event> <code>" for every trace line, in order.
struct TraceLog {
    std::vector<std::string> lines;
    // The callback holds this log by address, so a moved or copied log would not receive the
    // lines. What the network did before attaching is not recorded.
    void Attach(SimulatedAdNetwork& network) {
        network.SetTrace([this](const AdTrace& t) {
            lines.push_back(t.kind + " " + ToString(t.format) + " " +
                            (t.kind == "call" ? t.operation : t.event) +
                            (t.code.empty() ? "" : " " + t.code));
        });
    }
    // Leaves out the calls and cuts the six characters of "event ", so "event banner loaded"
    // becomes "banner loaded".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.rfind("event ", 0) == 0)
                out.push_back(line.substr(6));
        return out;
    }
};

// By default loads fill and shows succeed; rates of exactly 0 or 1 keep the seed from mattering.
// The Tick times in the tests follow from these numbers: 1 s to load, 5 s for an interstitial, 10
// s for a rewarded video.
AdProfile Profile(double fill = 1.0, double error = 0.0) {
    AdProfile p;
    for (auto* f : {&p.banner, &p.interstitial, &p.rewarded}) {
        f->fillRate = fill;
        f->errorRate = error;
        f->loadLatency = 1.0;
    }
    p.interstitial.length = 5.0;
    p.rewarded.length = 10.0;
    return p;
}

std::filesystem::path ContentAds() {
    return std::filesystem::path(VARNEL_CONTENT_DIR) / "ads";
}

TEST(AdProfileTest, EveryAuthoredProfileLoadsAndBadOnesAreRefusedWithTheirMember) {
    std::set<std::string> names;
    // Directory order is unspecified, so the names go into a set. A further valid profile does no
    // harm, while one that fails to load stops the test with its error.
    for (const auto& entry : std::filesystem::directory_iterator(ContentAds())) {
        auto profile = Ads::Simulation::LoadAdProfile(entry.path().string());
        ASSERT_TRUE(profile) << profile.Error();
        names.insert(profile.Value().name);
    }
    for (const char* expected : {"default", "editor", "nofill", "flaky"})
        EXPECT_TRUE(names.count(expected)) << expected;

    struct Case {
        const char* text;
        const char* error;
    };
    // The error only has to contain the given text. Member names are case sensitive, a rate of 1.5
    // is out of range, a length may not be negative, a banner takes no length, and the list of
    // error codes may not be empty.
    for (const Case& c : {Case{R"({"rewarded": {"fillrate": 1}})", "rewarded.fillrate: unknown member"},
                          Case{R"({"banner": {"fillRate": 1.5}})", "banner.fillRate"},
                          Case{R"({"interstitial": {"length": -1}})", "interstitial.length"},
                          Case{R"({"banner": {"length": 3}})", "banner"}, Case{R"({"video": {}})", "video"},
                          Case{R"({"rewarded": {"errorCodes": []}})", "rewarded.errorCodes"}}) {
        auto profile = Ads::Simulation::ParseAdProfile(c.text, "x.json");
        ASSERT_FALSE(profile) << c.text;
        EXPECT_NE(profile.Error().find(c.error), std::string::npos) << profile.Error();
    }
}

// A run that exercises every random draw: loads that may fail, shows that may fail, retries.
std::vector<std::string> FlakyRun(std::uint64_t seed) {
    auto profile = Ads::Simulation::LoadAdProfile((ContentAds() / "flaky.json").string());
    EXPECT_TRUE(profile) << profile.Error();
    SimulatedAdNetwork network(profile.Value(), seed, SimulatedAdNetwork::Clock::Stepped);
    network.SetAutoAnswer(true);
    TraceLog log;
    log.Attach(network);
    network.InitializeInterstitials();
    network.LoadBanner();
    // 600 frames of 0.1 s make one minute. Rewarded videos are fetched every 40 frames, or 4 s,
    // while interstitials are asked for once and load again by themselves after each show.
    for (int frame = 1; frame <= 600; ++frame) {
        const double now = frame * 0.1;
        network.Tick(now);
        if (frame % 40 == 0)
            network.FetchRewarded();
        if (network.IsRewardedReady())
            network.ShowRewarded();
        if (network.IsInterstitialReady())
            network.ShowInterstitial();
    }
    return log.lines;
}

TEST(SimulatedAdNetworkTest, TheSameSeedGivesTheSameAdsAndAnotherSeedOthers) {
    const auto first = FlakyRun(7);
    EXPECT_EQ(first, FlakyRun(7));
    EXPECT_NE(first, FlakyRun(8));
    // The run met both fill and failure, so the comparison means something.
    auto has = [&](const std::string& line) {
        return std::find(first.begin(), first.end(), line) != first.end();
    };
    EXPECT_TRUE(has("event rewarded fetched"));
    EXPECT_TRUE(has("event rewarded fetchError No Fill"));
    EXPECT_TRUE(has("event interstitial cached"));
}

TEST(SimulatedAdNetworkTest, LoadsAnswerAfterTheirLatencyWithFillOrNoFill) {
    struct Case {
        double fill;
        std::vector<std::string> events;
    };
    // All three loads start at 0 with a latency of 1 s, so nothing may arrive by 0.99, and at 1.0
    // the answers come in the order of the calls. The fill is either 1.0 or 0.0, which is why fill
    // > 0.5 can stand for "filled" below.
    for (const Case& c :
         {Case{1.0, {"banner loaded", "interstitial cached", "rewarded fetched"}},
          Case{0.0, {"banner error No Fill", "interstitial error No Fill", "rewarded fetchError No Fill"}}}) {
        SimulatedAdNetwork network(Profile(c.fill), 1, SimulatedAdNetwork::Clock::Stepped);
        TraceLog log;
        log.Attach(network);
        network.LoadBanner();
        network.InitializeInterstitials();
        network.FetchRewarded();
        network.Tick(0.99);
        EXPECT_TRUE(log.Events().empty());
        network.Tick(1.0);
        EXPECT_EQ(log.Events(), c.events);
        EXPECT_EQ(network.IsInterstitialReady(), c.fill > 0.5);
        EXPECT_EQ(network.IsRewardedReady(), c.fill > 0.5);
        EXPECT_EQ(network.BannerHeight(), c.fill > 0.5 ? network.Profile().banner.height : 0);
    }
}

TEST(SimulatedAdNetworkTest, SteppedTickReturnsOnlyOnceTheWorkerRaisedEveryDueEvent) {
    SimulatedAdNetwork network(Profile(), 1, SimulatedAdNetwork::Clock::Stepped);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> fetched{0};
    // The handler runs on the network's worker thread, hence the lock and the atomic counter. The
    // count is read straight after each Tick, which works only because a stepped Tick blocks until
    // the due events are raised.
    network.Events().rewardedFetched.Add([&] {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        ++fetched;
    });
    network.FetchRewarded();
    network.Tick(0.5);
    network.FetchRewarded();  // due at 1.5
    EXPECT_EQ(fetched.load(), 0);
    network.Tick(1.0);
    EXPECT_EQ(fetched.load(), 1);
    network.Tick(1.5);
    EXPECT_EQ(fetched.load(), 2);
    std::lock_guard lock(mutex);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST(SimulatedAdNetworkTest, EachAnswerEndsAShowWithItsEvents) {
    struct Case {
        AdFormat format;
        AdAnswer answer;
        std::vector<std::string> events;
    };
    // Only a rewarded video reports "completed", so Complete and Close give the same lines for an
    // interstitial. An error ends the show with its code in place of "hidden".
    const std::vector<Case> cases{
        {AdFormat::Rewarded, AdAnswer::Complete, {"rewarded shown", "rewarded completed", "rewarded hidden"}},
        {AdFormat::Rewarded, AdAnswer::Close, {"rewarded shown", "rewarded hidden"}},
        {AdFormat::Rewarded, AdAnswer::Error, {"rewarded shown", "rewarded error Internal Error"}},
        {AdFormat::Rewarded, AdAnswer::NoFill, {"rewarded shown", "rewarded error No Fill"}},
        {AdFormat::Interstitial, AdAnswer::Close, {"interstitial shown", "interstitial hidden"}},
        {AdFormat::Interstitial, AdAnswer::Complete, {"interstitial shown", "interstitial hidden"}},
        {AdFormat::Interstitial,
         AdAnswer::Error,
         {"interstitial shown", "interstitial error Internal Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.format)) + " " + ToString(c.answer));
        SimulatedAdNetwork network(Profile(), 1, SimulatedAdNetwork::Clock::Stepped);
        EXPECT_FALSE(network.Answer(c.answer));  // nothing on screen yet
        const bool rewarded = c.format == AdFormat::Rewarded;
        rewarded ? network.FetchRewarded() : network.InitializeInterstitials();
        network.Tick(1.0);
        // Attached after the load, so the log begins with the show and has no fetched or cached
        // line.
        TraceLog log;
        log.Attach(network);
        rewarded ? network.ShowRewarded() : network.ShowInterstitial();
        network.Tick(2.0);
        // The show began at 1.0, so at 2.0 it has run for 1 s, and the ad being shown no longer
        // counts as ready.
        ASSERT_TRUE(network.Pending());
        EXPECT_EQ(network.Pending()->format, c.format);
        EXPECT_DOUBLE_EQ(network.Pending()->elapsed, 1.0);
        EXPECT_FALSE(rewarded ? network.IsRewardedReady() : network.IsInterstitialReady());
        EXPECT_TRUE(network.Answer(c.answer));
        EXPECT_FALSE(network.Pending());
        // Answer clears the screen at once, but the events need this Tick. Staying at 2.0 also
        // keeps out the next interstitial, which takes 1 s to load.
        network.Tick(2.0);
        EXPECT_EQ(log.Events(), c.events);
        EXPECT_FALSE(network.IsRewardedReady());
    }
}

TEST(SimulatedAdNetworkTest, AutoAnswerClosesAnInterstitialAndPlaysAVideoToItsEnd) {
    SimulatedAdNetwork network(Profile(), 1, SimulatedAdNetwork::Clock::Stepped);
    TraceLog log;
    log.Attach(network);
    network.SetAutoAnswer(true);
    network.InitializeInterstitials();
    network.FetchRewarded();
    network.Tick(1.0);
    network.ShowInterstitial();
    // Shown at 1.0 for 5 s, the interstitial is still up at 5.9 and gone at 6.0. The video runs
    // from 6.0 to 16.0. The next interstitial, asked for at 6.0, arrives at 7.0 during the video,
    // so its line stands between "rewarded shown" and "rewarded completed".
    network.Tick(5.9);
    EXPECT_TRUE(network.Pending());
    network.Tick(6.0);  // the 5 s countdown has run
    EXPECT_FALSE(network.Pending());
    network.ShowRewarded();
    network.Tick(15.9);
    EXPECT_TRUE(network.Pending());
    network.Tick(16.0);
    EXPECT_FALSE(network.Pending());
    // The next interstitial loads as soon as the first one has closed (cached a second later).
    EXPECT_EQ(log.Events(),
              (std::vector<std::string>{"interstitial cached", "rewarded fetched", "interstitial shown",
                                        "interstitial hidden", "rewarded shown", "interstitial cached",
                                        "rewarded completed", "rewarded hidden"}));
    EXPECT_TRUE(network.IsInterstitialReady());
}

TEST(SimulatedAdNetworkTest, ShowErrorsAndFailedLoadsFollowTheProfile) {
    // Every show fails; an interstitial that failed to load is asked again after the retry delay.
    SimulatedAdNetwork failing(Profile(1.0, 1.0), 1, SimulatedAdNetwork::Clock::Stepped);
    TraceLog log;
    log.Attach(failing);
    failing.FetchRewarded();
    failing.Tick(1.0);
    failing.ShowRewarded();
    // The failure is due at once, so the time stays the same. With an error rate of 1 there is no
    // "rewarded shown" line, unlike an Error answer given during a show.
    failing.Tick(1.0);
    EXPECT_FALSE(failing.Pending());
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"rewarded fetched", "rewarded error Internal Error"}));

    AdProfile empty = Profile(0.0);
    empty.interstitial.retryDelay = 4.0;
    SimulatedAdNetwork nofill(empty, 1, SimulatedAdNetwork::Clock::Stepped);
    TraceLog retries;
    retries.Attach(nofill);
    nofill.InitializeInterstitials();
    // Steps of 0.5 add up without rounding, so t does reach 11.0. Each failure is followed by 4 s
    // of delay and 1 s of loading, which makes one failure every 5 s.
    for (double t = 0.5; t <= 11.0; t += 0.5)
        nofill.Tick(t);
    // Loads at 0, 5 and 10: failures at 1, 6 and 11.
    EXPECT_EQ(retries.Events(), std::vector<std::string>(3, "interstitial error No Fill"));
}

TEST(SimulatedAdNetworkTest, CallsConsentAndTheBannerShowInTheTrace) {
    SimulatedAdNetwork network(Profile(), 1, SimulatedAdNetwork::Clock::Stepped);
    TraceLog log;
    log.Attach(network);
    network.SetConsent(false);
    network.LoadBanner();
    network.ShowBanner();  // not loaded yet: shown once it loads
    network.Tick(1.0);
    EXPECT_TRUE(network.BannerVisible());
    EXPECT_TRUE(network.Click());
    network.HideBanner();
    // A click on a hidden banner is refused and leaves no line in the trace.
    EXPECT_FALSE(network.Click());
    // Calls are traced when made, events when raised. The click came before HideBanner, but its
    // event waits for this Tick and so ends up after it.
    network.Tick(1.0);
    EXPECT_EQ(network.Consent(), std::optional<bool>(false));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"call banner SetConsent declined", "call banner LoadBanner",
                                        "call banner ShowBanner", "event banner loaded", "event banner shown",
                                        "call banner HideBanner", "event banner clicked"}));
    EXPECT_EQ(network.BannerCurrentNetwork(), "SimBanner");
}

TEST(SimulatedAdNetworkTest, RealTimeClockRaisesWithoutTickWaiting) {
    SimulatedAdNetwork network(Profile(), 1, SimulatedAdNetwork::Clock::RealTime);
    std::atomic<int> fetched{0};
    network.Events().rewardedFetched.Add([&] { ++fetched; });
    network.FetchRewarded();
    network.Tick(2.0);
    // Tick may return before the event is raised, so the test polls for up to 2000 sleeps of at
    // least 1 ms and stops at the first event.
    for (int i = 0; i < 2000 && fetched.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(fetched.load(), 1);
}

}  // namespace
