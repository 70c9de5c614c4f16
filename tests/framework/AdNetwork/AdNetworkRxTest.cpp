/*
 * Runs the reactive ad layer against a simulated network and checks when SDK events reach
 * subscribers and which requests reach the network. Requests go in through two subjects bound in
 * the container; the layer turns them into network calls, and the network's raised events come
 * back through streams resolved from the same container. Nothing advances by itself: a test ticks
 * the network's stepped clock and then runs a frame, which is when queued events are delivered.
 * Focus and keyboard are shared instances, reset around each test.
 */
#include "di/Container.h"
#include "engine/core/ApplicationFocus.h"
#include "engine/core/Keyboard.h"
#include "framework/AdNetwork/Rx/Controllers/AdNetworkInterstitialController.h"
#include "framework/AdNetwork/Rx/Installers/AdNetworkRxInstaller.h"
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"
#include "framework/Ads/Contracts/IWantToFetchRewardedStream.h"
#include "framework/Ads/Contracts/IWantToShowInterstitialStream.h"
#include "framework/Ads/Network/IAdNetworkBannerErrorStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialErrorStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialShownStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedErrorStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedFetchedStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedHiddenStream.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Ads::Simulation::AdProfile;
using Ads::Simulation::AdTrace;
using Ads::Simulation::SimulatedAdNetwork;
using S = Testing::Marble<std::string>;
using U = Testing::Marble<Rx::Unit>;
using Testing::FrameLoop;

// Serves both as the contract the layer resolves and as a subject that the test pushes requests
// into with OnNext. The using-declaration settles which base Subscribe comes from when it is
// called on this class.
class WantToShowInterstitial : public Common::Rx::SubjectStream<Rx::Unit>,
                               public Ads::IWantToShowInterstitialStream {
public:
    using Common::Rx::SubjectStream<Rx::Unit>::Subscribe;
};
class WantToFetchRewarded : public Common::Rx::SubjectStream<Rx::Unit>,
                            public Ads::IWantToFetchRewardedStream {
public:
    using Common::Rx::SubjectStream<Rx::Unit>::Subscribe;
};

// The layer over a real simulated network, in a container as the game builds it; each Frame()
// ticks the network, then runs one frame of the loop.
class AdNetworkRxTest : public Testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Engine::ApplicationFocus::Instance().Reset();
        Engine::Keyboard::Instance().Reset();
    }
    void TearDown() override {
        // The container goes first, so the layer is shut down before the shared state and the
        // frame loop under it are reset. One test has already disposed of it by now, so a second
        // Dispose has to be harmless.
        container->Dispose();
        Engine::ApplicationFocus::Instance().Reset();
        Engine::Keyboard::Instance().Reset();
        FrameTest::TearDown();
    }

    void Start(bool debug, AdProfile profile = {}) {
        // With a stepped clock, simulated time moves only through Tick, which keeps the frame
        // counts in the tests exact.
        network = std::make_shared<SimulatedAdNetwork>(profile, 1, SimulatedAdNetwork::Clock::Stepped);
        network->SetTrace([this](const AdTrace& t) {
            // Only calls made to the network are kept, as the operation name followed by its code
            // if it has one, for example "FetchRewarded".
            if (t.kind == "call")
                calls.push_back(t.operation + (t.code.empty() ? "" : " " + t.code));
        });
        // The cast binds the instance under the interface type, which is what the layer asks for.
        // The bindings have to be in place before the container starts.
        container->Bind<Ads::Network::IAdNetwork>().FromInstance(
            std::static_pointer_cast<Ads::Network::IAdNetwork>(network));
        container->BindInterfacesAndSelfTo<WantToShowInterstitial, Ads::IWantToShowInterstitialStream>()
            .AsSingle();
        container->BindInterfacesAndSelfTo<WantToFetchRewarded, Ads::IWantToFetchRewardedStream>().AsSingle();
        Ads::Network::AdNetworkRxInstaller installer;
        installer.debug = debug;
        container->Install(installer);
        ASSERT_TRUE(container->Start());
    }

    void Frame(double seconds = 0.1) {
        // Tick takes the absolute time and Step the length of the frame, so the running total is
        // kept here.
        now += seconds;
        network->Tick(now);
        FrameLoop::Step(seconds);
    }
    // A frame in which `key` goes down, as the window reports it after the frame began.
    void FramePressing(char key) {
        now += 0.1;
        network->Tick(now);
        // The frame is spelled out step by step because the key must go down after the frame has
        // begun and before its update runs. FrameLoop::Step offers no gap for that.
        Engine::Time::BeginFrame(0.1, Engine::Time::RealtimeSinceStartup() + 0.1);
        Engine::Keyboard::Instance().KeyDown(key);
        Engine::MainThreadDispatcher::Instance().Drain();
        Rx::FrameScheduler::Instance().RunUpdate();
        Rx::FrameScheduler::Instance().RunLateUpdate();
    }

    // Created with the fixture and held by pointer, so a test can swap in a fresh one and call
    // Start again.
    std::unique_ptr<Di::Container> container = std::make_unique<Di::Container>();
    std::shared_ptr<SimulatedAdNetwork> network;
    std::vector<std::string> calls;
    double now = 0.0;
};

TEST_F(AdNetworkRxTest, BannerEventsInTheBackgroundWaitForFocusInArrivalOrder) {
    Start(false);
    auto errors = Testing::Record(container->Resolve<Ads::Network::IAdNetworkBannerErrorStream>());
    Engine::ApplicationFocus::Instance().SetFocus(false);
    std::thread sdk([&] {
        network->Events().bannerError.Raise("first");
        network->Events().bannerError.Raise("second");
    });
    // Joining before the first frame fixes the arrival order, while the events are still raised
    // off the main thread.
    sdk.join();
    Frame();
    Frame();
    EXPECT_TRUE(errors.Events().empty());
    Engine::ApplicationFocus::Instance().SetFocus(true);
    Frame();
    Frame();
    Frame();
    // The recorder stamps values with the frame number. Frames 1 and 2 pass without focus, then
    // one waiting event is released per frame: "first" in 3 and "second" in 4. Frame 5 shows that
    // nothing more follows.
    EXPECT_EQ(errors.Events(), (std::vector<S>{S::Next(3, "first"), S::Next(4, "second")}));
}

TEST_F(AdNetworkRxTest, RewardedEventsDoNotWaitForFocusAndArriveOnTheMainThread) {
    Start(false);
    const auto main = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    auto hidden = Testing::Record(container->Resolve<Ads::Network::IAdNetworkRewardedHiddenStream>());
    auto fetched = container->Resolve<Ads::Network::IAdNetworkRewardedFetchedStream>()->Subscribe(
        [&](Rx::Unit) { threads.push_back(std::this_thread::get_id()); });
    Engine::ApplicationFocus::Instance().SetFocus(false);
    network->Events().rewardedHidden.Raise();
    container->Resolve<WantToFetchRewarded>()->OnNext({});  // raised by the network's worker 0.5 s later
    // The request reaches the network at once, before any frame has run.
    EXPECT_EQ(calls, (std::vector<std::string>{"FetchRewarded"}));
    Frame();
    EXPECT_EQ(hidden.Events(), (std::vector<U>{U::Next(1, {})}));
    // Together with the frame above this makes 0.6 s, enough for the fetch that completes after
    // 0.5 s.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(threads, (std::vector<std::thread::id>{main}));
    // The handler refers to the local `threads`, while the container lives on until TearDown, so
    // the subscription must end here.
    fetched.Dispose();
}

TEST_F(AdNetworkRxTest, AnInterstitialRequestShowsOnlyWhenOneIsReady) {
    AdProfile profile;
    // A fill rate of zero makes the load fail, so no interstitial is ever ready in this half of
    // the test.
    profile.interstitial.fillRate = 0.0;
    Start(false, profile);
    auto shown = Testing::Record(container->Resolve<Ads::Network::IAdNetworkInterstitialShownStream>());
    auto errors = Testing::Record(container->Resolve<Ads::Network::IAdNetworkInterstitialErrorStream>());
    network->InitializeInterstitials();
    for (int i = 0; i < 10; ++i)
        Frame();  // the load failed with no fill
    // The failed load has itself reported an error. Clearing both records leaves only what the
    // show request causes, which should be nothing.
    errors.recorder->Clear();
    calls.clear();
    container->Resolve<WantToShowInterstitial>()->OnNext({});
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(shown.Events().empty());
    EXPECT_TRUE(errors.Events().empty());

    // With an interstitial loaded the same request shows it.
    container->Dispose();
    Di::Container second;
    // This network is separate from the fixture's, so Frame() would tick the wrong one. The test
    // ticks `ready` and steps the loop itself.
    auto ready = std::make_shared<SimulatedAdNetwork>(AdProfile{}, 1, SimulatedAdNetwork::Clock::Stepped);
    second.Bind<Ads::Network::IAdNetwork>().FromInstance(
        std::static_pointer_cast<Ads::Network::IAdNetwork>(ready));
    second.BindInterfacesAndSelfTo<WantToShowInterstitial, Ads::IWantToShowInterstitialStream>().AsSingle();
    second.BindInterfacesAndSelfTo<WantToFetchRewarded, Ads::IWantToFetchRewardedStream>().AsSingle();
    second.Install<Ads::Network::AdNetworkRxInstaller>();
    ASSERT_TRUE(second.Start());
    auto readyShown = Testing::Record(second.Resolve<Ads::Network::IAdNetworkInterstitialShownStream>());
    ready->InitializeInterstitials();
    ready->Tick(1.0);
    // Here the controller is asked directly, without going through the request subject.
    second.Resolve<Ads::Network::AdNetworkInterstitialController>()->TryToShow();
    // The time is the same 1.0 as before, so no simulated time passes between the show and the
    // shown event.
    ready->Tick(1.0);
    FrameLoop::Step();
    FrameLoop::Step();
    EXPECT_EQ(readyShown.Values().size(), 1u);
    EXPECT_TRUE(ready->Pending());
    // TearDown disposes only the fixture's container, so this one is shut down here.
    second.Dispose();
}

TEST_F(AdNetworkRxTest, TheEKeyFailsAVideoOnlyInDebug) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        // The second round needs a clean frame loop, a new container and an empty call list, or
        // the debug round's error and calls would show up in the release round.
        FrameLoop::Reset();
        container = std::make_unique<Di::Container>();
        calls.clear();
        Start(debug);
        auto errors = Testing::Record(container->Resolve<Ads::Network::IAdNetworkRewardedErrorStream>());
        Frame();
        FramePressing('e');
        // A different key, so a single recorded error proves that "e" caused it. The two frames
        // that follow leave time for late deliveries.
        FramePressing('x');
        Frame();
        Frame();
        if (debug) {
            EXPECT_EQ(errors.Values(), (std::vector<std::string>{"Manual Error"}));
            // The debug controller echoes it to the device log and a toast.
            EXPECT_EQ(calls,
                      (std::vector<std::string>{"NativeLog AdNetwork - Rewarded : Error : Manual Error",
                                                "NativeToast AdNetwork - Rewarded : Error : Manual Error"}));
        } else {
            EXPECT_TRUE(errors.Values().empty());
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(AdNetworkRxTest, EachSubscriberHasItsOwnSdkHandlerForAsLongAsItSubscribes) {
    Start(false);
    auto& event = network->Events().interstitialShown;
    auto stream = container->Resolve<Ads::Network::IAdNetworkInterstitialShownStream>();
    // Neither starting the layer nor resolving the stream attaches a handler to the SDK event;
    // subscribing does.
    EXPECT_EQ(event.HandlerCount(), 0u);
    auto a = Testing::Record(stream);
    auto b = Testing::Record(stream);
    EXPECT_EQ(event.HandlerCount(), 2u);
    event.Raise();
    Frame();
    Frame();
    // One raise gives each recorder one value, so two handlers on the same event do not duplicate
    // it for either subscriber.
    EXPECT_EQ(a.Values().size(), 1u);
    EXPECT_EQ(b.Values().size(), 1u);
    a.Dispose();
    b.Dispose();
    EXPECT_EQ(event.HandlerCount(), 0u);
}

}  // namespace
