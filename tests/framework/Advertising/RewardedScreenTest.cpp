/*
 * Tests the rewarded-video buttons, the availability behaviour and the rewarded view's controller
 * in a live scene with a dependency container. A press or a direct Show() sends a request through
 * the real request stream, the test pushes an outcome by hand through a fake stream, and the
 * checks read the answers, the blocker calls, the playing animations or the current view. Time
 * moves in 0.1 s frames through Step(), so whatever waits for an animation's end needs enough
 * steps after the outcome. RewardedScreenTest holds the shared streams; RewardedViewTest adds a
 * view manager, and its Build() has to run before the first request.
 */
#include "AdFakes.h"

#include "di/Container.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "framework/Advertising/RewardedAvailableBehaviour.h"
#include "framework/Advertising/RewardedBlockingButton.h"
#include "framework/Advertising/RewardedButton.h"
#include "framework/Advertising/RewardedViewController.h"
#include "framework/Advertising/RewardedWantToShowStream.h"
#include "framework/Common/User/UserLoggedStream.h"
#include "framework/ViewManager/ViewManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Ads::AdRewardData;
using Ads::RewardedAdSourceType;
using Testing::FakeStream;

// Keeps the whole sequence of calls instead of the last state, so a test can tell {false, false,
// true} from a single pair of off and on.
class RecordingBlocker final : public Common::IRaycastBlocker {
public:
    void SetRaycastEnabled(bool enabled) override { calls.push_back(enabled); }
    std::vector<bool> calls;
};

// The two fixed flags mean no error and a video that was shown, so the tests vary the reward and
// the source and nothing else.
AdRewardData Outcome(bool hasReward, RewardedAdSourceType source) {
    return AdRewardData{hasReward, false, true, std::move(source), hasReward ? source.overrideAmount : 0};
}

// A live scene over the rewarded streams: requests go to the real request subject (and are
// recorded), outcomes and readiness are pushed by hand, and each frame runs the scene and the
// frame scheduler with 0.1 s of time.
class RewardedScreenTest : public Testing::AdTest {
protected:
    void SetUp() override {
        Testing::AdTest::SetUp();
        Fresh();
    }
    void TearDown() override {
        // Subscriptions go first, since their callbacks write into this fixture. The container
        // goes before the scene because RewardedViewTest binds plain pointers to scene components
        // in it.
        subscriptions.reset();
        container.reset();
        scene.reset();
        Testing::AdTest::TearDown();
    }
    // A new scene, streams and container.
    void Fresh() {
        // Same order as in TearDown(), so that no callback or bound pointer outlives the scene
        // that is about to be replaced.
        subscriptions.reset();
        container.reset();
        scene = std::make_unique<Engine::Scene>("rewarded");
        requestStream = std::make_shared<Ads::RewardedWantToShowStream>();
        ended = std::make_shared<FakeStream<Ads::IRewardedEndedStream, AdRewardData>>();
        ready = std::make_shared<FakeStream<Ads::IRewardedReadyStream, bool>>();
        blocker = std::make_shared<RecordingBlocker>();
        requests.clear();
        subscriptions = std::make_unique<::Rx::CompositeDisposable>();
        container = std::make_unique<Di::Container>();
        // One instance stands behind both interfaces, so a request made through one is seen by a
        // listener on the other.
        container->Bind<Ads::IRewardedWantToShowStream>().FromInstance(requestStream);
        container->Bind<Ads::IWantToShowRewardedStream>().FromInstance(requestStream);
        container->Bind<Ads::IRewardedEndedStream>().FromInstance(ended);
        container->Bind<Ads::IRewardedReadyStream>().FromInstance(ready);
        container->Bind<Common::IRaycastBlocker>().FromInstance(blocker);
        subscriptions->Add(
            requestStream->Subscribe([this](const RewardedAdSourceType& r) { requests.push_back(r); }));
    }

    // The time is set before anything can read it, and destroyed objects are flushed last, so they
    // stay in place until both update phases of the frame have run. Step(5) passes 0.5 s, more
    // than the 0.3 s clips used below.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _time += 0.1;
            Engine::Time::BeginFrame(0.1, _time);
            Engine::MainThreadDispatcher::Instance().Drain();
            scene->Update();
            ::Rx::FrameScheduler::Instance().RunUpdate();
            scene->LateUpdate();
            ::Rx::FrameScheduler::Instance().RunLateUpdate();
            scene->FlushDestroyed();
        }
    }

    // A component on a new object, injected from the container before the object goes live.
    template <class T, class... Args>
    T& Injected(Args&&... args) {
        Engine::GameObject& object = scene->CreateGameObject("Element");
        object.SetActive(false);
        T& component = object.AddComponent<T>(std::forward<Args>(args)...);
        // An EXPECT and not an ASSERT, because the fatal form can't be used in a function that
        // returns a value.
        EXPECT_TRUE(container->Inject(component));
        object.SetActive(true);
        return component;
    }

    // An animation with one clip of `seconds`.
    Common::AnimationData AnimationOf(float seconds) {
        auto& animation = scene->CreateGameObject("Animated").AddComponent<Engine::Animation>();
        // The last key gives the clip its length: scale.x goes from 1 at time 0 to 2 at the given
        // time, so AnimationOf(0.3f) writes 0.300000 there and gets a clip of 0.3 s.
        const std::string json = R"({"name": "clip", "curves": [{"property": "scale.x", "keys": [[0, 1], [)" +
                                 std::to_string(seconds) + ", 2]]}]}";
        auto clip = Engine::AnimationClip::FromJson(nlohmann::json::parse(json), "test");
        EXPECT_TRUE(clip) << clip.Error();
        animation.AddClip(std::make_shared<const Engine::AnimationClip>(std::move(clip).Value()));
        // Holds a plain pointer to the scene's component, so the data is usable just as long as
        // that scene lives.
        return Common::AnimationData{&animation, ""};
    }

    std::unique_ptr<Engine::Scene> scene;
    std::shared_ptr<Ads::RewardedWantToShowStream> requestStream;
    std::shared_ptr<FakeStream<Ads::IRewardedEndedStream, AdRewardData>> ended;
    std::shared_ptr<FakeStream<Ads::IRewardedReadyStream, bool>> ready;
    std::shared_ptr<RecordingBlocker> blocker;
    std::unique_ptr<Di::Container> container;
    std::vector<RewardedAdSourceType> requests;
    std::unique_ptr<::Rx::CompositeDisposable> subscriptions;

private:
    // Absolute time in seconds, passed on to the engine with each frame. Fresh() doesn't reset it,
    // so the clock keeps rising in a test that builds several scenes.
    double _time = 0.0;
};

// The request of the rewarded view itself. The button tests push its outcome as a foreign one that
// must be ignored, and the view tests use it to start the flow.
const RewardedAdSourceType RewardedViewRequest{"Regular", true, false, 0};

// The button turns a press into a request, switches raycasts off and waits for an outcome whose
// source equals its own; the bool it passes on is that outcome's hasReward. Both values go through
// the same subscription, which shows that a finished wait leaves the button ready for another
// press.
TEST_F(RewardedScreenTest, ARewardedButtonAsksWithItsSourceAndAmountAndAnswersTheFirstOutcomeOutsideTheView) {
    auto& button = Injected<Ads::RewardedButton>("HintVideo");
    std::vector<bool> paid;
    subscriptions->Add(
        button.OnPostRewardClickAsObservable(25).Subscribe([&](bool p) { paid.push_back(p); }));
    // The amount given to OnPostRewardClickAsObservable becomes the override amount of the
    // request, here 25.
    const RewardedAdSourceType expected{"HintVideo", false, true, 25};

    for (bool hasReward : {true, false}) {
        paid.clear();
        requests.clear();
        blocker->calls.clear();
        button.Press();
        EXPECT_EQ(requests, std::vector<RewardedAdSourceType>{expected});
        EXPECT_EQ(blocker->calls, std::vector<bool>{false}) << "input is off while the video runs";
        ended->OnNext(Outcome(true, RewardedViewRequest));  // the rewarded view's own video
        EXPECT_TRUE(paid.empty());
        ended->OnNext(Outcome(hasReward, expected));
        EXPECT_EQ(paid, std::vector<bool>{hasReward});
        EXPECT_EQ(blocker->calls, (std::vector<bool>{false, true}));
        // The first matching outcome has ended the wait, so a repeat of it finds no pending click
        // and paid stays at one entry.
        ended->OnNext(Outcome(true, expected));
        EXPECT_EQ(paid.size(), 1u) << "one answer per click";
    }
}

// Two presses send two requests but leave one wait, because the later click replaces the earlier
// one. The abandoned wait doesn't switch input back on, so the blocker sees false, false and then
// a single true.
TEST_F(RewardedScreenTest, ANewClickAbandonsThePendingWaitAndTheUnitFormAnswersEveryOutcome) {
    auto& button = Injected<Ads::RewardedButton>("Skip");
    std::vector<bool> paid;
    int answered = 0;
    ::Rx::Disposable amounts =
        button.OnPostRewardClickAsObservable(5).Subscribe([&](bool p) { paid.push_back(p); });
    button.Press();
    button.Press();
    ended->OnNext(Outcome(true, {"Skip", false, true, 5}));
    EXPECT_EQ(paid, std::vector<bool>{true});
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(blocker->calls, (std::vector<bool>{false, false, true}));
    // Leaves the unit form as the sole subscriber, so the requests below come from it and carry
    // the amount 0.
    amounts.Dispose();

    requests.clear();
    ::Rx::Disposable units = button.OnClickAsObservable().Subscribe([&](::Rx::Unit) { ++answered; });
    // The unit form has no result to report, so it fires after an unrewarded outcome as well as
    // after a rewarded one: two presses, two answers.
    for (bool hasReward : {false, true}) {
        button.Press();
        ended->OnNext(Outcome(hasReward, {"Skip", false, true, 0}));
    }
    units.Dispose();
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(requests, (std::vector<RewardedAdSourceType>(2, {"Skip", false, true, 0})));
}

// A click passes here only if the video paid, unlike with RewardedButton, which reports the
// failure. The two subscribers share one wait: a press makes one request, and one paying outcome
// raises both counters from 0 to 1.
TEST_F(RewardedScreenTest, ABlockingButtonLetsAClickThroughOnlyWithARewardOnceForAllSubscribers) {
    auto& button = Injected<Ads::RewardedBlockingButton>("Unlock");
    // Sized up front, because the subscribers keep references to the elements and growing the
    // vector could leave them dangling.
    std::vector<int> clicks(2, 0);
    for (int& count : clicks)
        subscriptions->Add(button.OnClickAsObservable().Subscribe([&count](::Rx::Unit) { ++count; }));
    const RewardedAdSourceType expected{"Unlock", false, true, 0};

    button.Press();
    EXPECT_EQ(requests, std::vector<RewardedAdSourceType>{expected}) << "one request whoever listens";
    ended->OnNext(Outcome(false, expected));
    EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
    EXPECT_EQ(blocker->calls, (std::vector<bool>{false, true})) << "input comes back without a reward too";

    button.Press();
    // A reward for another source must not release the click, even though the button is waiting at
    // this moment.
    ended->OnNext(Outcome(true, RewardedViewRequest));
    EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
    ended->OnNext(Outcome(true, expected));
    EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
    EXPECT_EQ(requests.size(), 2u);
}

// The stages follow one another: press, paid outcome, 0.3 s of animation, then the subscribers.
// Input is blocked separately for the video and for the animation, hence two pairs of false and
// true.
TEST_F(RewardedScreenTest, ABlockingButtonPlaysItsPreClickAnimationAfterThePaidVideo) {
    Common::UI::PreClickSettings settings;
    settings.animations = {AnimationOf(0.3f)};
    auto& button = Injected<Ads::RewardedBlockingButton>("Unlock", settings);
    int clicks = 0;
    subscriptions->Add(button.OnClickAsObservable().Subscribe([&clicks](::Rx::Unit) { ++clicks; }));
    button.Press();
    // Half a second without an outcome is longer than the clip, so this shows that the animation
    // waits for the payment and not for time.
    Step(5);
    EXPECT_FALSE(settings.animations[0].IsPlaying()) << "nothing plays before the video paid";
    ended->OnNext(Outcome(true, {"Unlock", false, true, 0}));
    EXPECT_TRUE(settings.animations[0].IsPlaying());
    EXPECT_EQ(clicks, 0);
    // Four frames make 0.4 s, enough for the 0.3 s clip to end and let the click through.
    Step(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(blocker->calls, (std::vector<bool>{false, true, false, true}));
}

// The behaviour shows readiness in one of two ways: through the button's Interactable state or,
// with useSetActive, by switching the whole object. Each true after a false has to bring the
// button back, so the behaviour must go on listening while its own object is inactive.
TEST_F(RewardedScreenTest, TheAvailableBehaviourFollowsReadinessBothWaysWarningOnceWhenItHidesTheObject) {
    for (bool useSetActive : {false, true}) {
        // Made anew in each pass, so the warnings of one mode aren't counted in the other.
        Testing::LogCapture log;
        Engine::GameObject& object = scene->CreateGameObject("Video");
        object.SetActive(false);
        auto& button = object.AddComponent<Engine::UI::Button>();
        auto& behaviour = object.AddComponent<Ads::RewardedAvailableBehaviour>(useSetActive);
        ASSERT_TRUE(container->Inject(behaviour));
        object.SetActive(true);
        auto offered = [&] { return useSetActive ? object.ActiveSelf() : button.Interactable(); };
        for (bool r : {false, true, false, true}) {
            ready->OnNext(r);
            EXPECT_EQ(offered(), r) << "useSetActive " << useSetActive;
        }
        EXPECT_TRUE(object.ActiveSelf());
        EXPECT_TRUE(button.Interactable());
        int warnings = 0;
        for (const auto& line : log.Lines())
            warnings += line.text == Ads::RewardedAvailableBehaviour::UseSetActiveWarning ? 1 : 0;
        // The useSetActive pass hides the object twice, yet the warning is logged once.
        EXPECT_EQ(warnings, useSetActive ? 1 : 0);
    }
    EXPECT_STREQ(Ads::RewardedAvailableBehaviour::UseSetActiveWarning,
                 "take care of _useSetActive button and content's observers");
}

// The dedicated rewarded view's flow over a view manager of five canvases: 0 the startup view,
// 1 the view left for the rewarded one, 2 and 3 the won and cancel targets, 4 the rewarded view.
class RewardedViewTest : public RewardedScreenTest {
protected:
    // The optional parts of the view. A button flag decides whether that button is bound at all,
    // and a back flag whether the flow returns to view 1 instead of going on to its own target, 2
    // after a win or 3 after a cancel.
    struct Flow {
        bool wonButton = false;
        bool cancelButton = false;
        bool wonBack = false;
        bool cancelBack = false;
    };

    // Adds its bindings before Start(), so a second call needs a new container from Fresh(). The
    // last line announces a change from view 1 to 4 through the fake stream, while the manager
    // itself stays on its startup view 0. A current view of 0 therefore means that the flow hasn't
    // navigated yet, as its targets are 1, 2 or 3.
    void Build(const Flow& flow) {
        // A button that stays null tells the test that none was bound. Without the reset, a second
        // Build() could keep pointers into the scene that Fresh() destroyed.
        quit = won = cancel = nullptr;
        ViewManager::ViewManager::ViewList list;
        for (int id = 0; id < 5; ++id)
            list.emplace(id, ViewManager::View{Engine::UI::CreateCanvas(*scene, "View" + std::to_string(id))
                                                   .GetComponent<Engine::UI::Canvas>(),
                                               nullptr, nullptr});
        manager = &scene->CreateGameObject("ViewManager").AddComponent<ViewManager::ViewManager>(list, 0);
        // This shared_ptr has an empty owner and so doesn't delete the component: the scene owns
        // the manager, and the pointer is valid as long as that scene lives.
        container->Bind<ViewManager::ViewManager>().FromInstance(
            std::shared_ptr<ViewManager::ViewManager>(std::shared_ptr<void>(), manager));
        container->Bind<Common::User::IUserLoggedStream>().FromInstance(logged);
        container->Bind<ViewManager::IViewChangedStream>().FromInstance(viewChanged);
        wonAnimation = AnimationOf(0.3f);
        cancelAnimation = AnimationOf(0.3f);
        container->Bind<Common::AnimationData>()
            .WithId("RewardedWon")
            .FromInstance(std::make_shared<Common::AnimationData>(wonAnimation));
        container->Bind<Common::AnimationData>()
            .WithId("RewardedCancel")
            .FromInstance(std::make_shared<Common::AnimationData>(cancelAnimation));
        // The won and cancel settings have the same types and are told apart by id: the bool says
        // whether to go back, the int is the target's key in the view list.
        container->Bind<bool>().WithId("RewardedWon").FromInstance(flow.wonBack);
        container->Bind<int>().WithId("RewardedWon").FromInstance(2);
        container->Bind<bool>().WithId("RewardedCancel").FromInstance(flow.cancelBack);
        container->Bind<int>().WithId("RewardedCancel").FromInstance(3);
        BindButton("RewardedQuit", quit);
        if (flow.wonButton)
            BindButton("RewardedWon", won);
        if (flow.cancelButton)
            BindButton("RewardedCancel", cancel);
        container->Bind<::Rx::CompositeDisposable>().FromInstance(
            std::make_shared<::Rx::CompositeDisposable>());
        // Nothing in the fixture resolves the controller, so NonLazy is what has it created when
        // the container starts.
        container->BindInterfacesAndSelfTo<Ads::RewardedViewController>().AsSingle().NonLazy();
        // A failed ASSERT returns from Build() alone, so the calling test would still run on after
        // it.
        ASSERT_TRUE(container->Start());
        Step();  // the manager shows its startup view
        logged->Log(nullptr);
        viewChanged->OnNext(ViewManager::ViewChangeData{4, 1, "Click"});
    }
    // Writes the new component into the member passed by reference, so the test presses the very
    // button that is bound under this id. As with the manager, the container gets a pointer
    // without ownership.
    void BindButton(const char* id, Common::UI::AnimationPreClickButton*& button) {
        button = &scene->CreateGameObject(id).AddComponent<Common::UI::AnimationPreClickButton>();
        container->Bind<Common::UI::IButton>().WithId(id).FromInstance(
            std::shared_ptr<Common::UI::IButton>(std::shared_ptr<void>(), button));
    }

    Testing::LogCapture quiet;  // the views have no behaviour: each switch warns
    ViewManager::ViewManager* manager = nullptr;
    // This stream and viewChanged live for the whole test: Fresh() doesn't renew them, so a
    // rebuilt container binds the same two objects again.
    std::shared_ptr<Common::User::UserLoggedStream> logged =
        std::make_shared<Common::User::UserLoggedStream>();
    std::shared_ptr<FakeStream<ViewManager::IViewChangedStream, ViewManager::ViewChangeData>> viewChanged =
        std::make_shared<FakeStream<ViewManager::IViewChangedStream, ViewManager::ViewChangeData>>();
    Common::AnimationData wonAnimation;
    Common::AnimationData cancelAnimation;
    Common::UI::AnimationPreClickButton* quit = nullptr;
    Common::UI::AnimationPreClickButton* won = nullptr;
    Common::UI::AnimationPreClickButton* cancel = nullptr;
};

// Quitting counts as a cancel and waits for neither an outcome nor an animation: the view becomes
// 3 with no Step() in between. A press before a request, or after one from another source such as
// Unlock, changes nothing.
TEST_F(RewardedViewTest, QuittingLeavesAtOnceAsACancelAndOnlyTheViewsOwnRequestsStartTheFlow) {
    Build({});
    quit->Press();
    requestStream->Show({"Unlock", false, true, 0});
    quit->Press();
    EXPECT_EQ(manager->CurrentView(), 0) << "no flow runs outside the rewarded view";
    requestStream->Show(RewardedViewRequest);
    quit->Press();
    EXPECT_EQ(manager->CurrentView(), 3);
    // A reward that arrives after quitting must find no flow: half a second later the view is
    // still 3.
    ended->OnNext(Outcome(true, RewardedViewRequest));
    Step(5);
    EXPECT_EQ(manager->CurrentView(), 3) << "the quit flow is over";
    EXPECT_FALSE(wonAnimation.IsPlaying());
}

// The outcome picks the animation; when that ends, the flow waits for the button if one is bound,
// or else goes straight to the target. With wonButton the view is still 0 after 0.5 s and becomes
// 2 on the press; with wonBack and no button it is already 1 by then.
TEST_F(RewardedViewTest, TheOutcomePlaysItsAnimationThenWaitsForItsButtonOrTheAnimationsEnd) {
    struct Case {
        bool hasReward;
        Flow flow;
        int view;  // shown at the end
    };
    const std::vector<Case> cases = {
        {true, {.wonButton = true}, 2},
        {true, {}, 2},
        {true, {.wonBack = true}, 1},
        {false, {.cancelButton = true, .cancelBack = true}, 1},
        {false, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reward " << c.hasReward << " target " << c.view);
        // Each case gets its own scene and container, because the flow is fixed by what Build()
        // binds.
        Fresh();
        Build(c.flow);
        requestStream->Show(RewardedViewRequest);
        ended->OnNext(Outcome(c.hasReward, RewardedViewRequest));
        const Common::AnimationData& played = c.hasReward ? wonAnimation : cancelAnimation;
        const Common::AnimationData& other = c.hasReward ? cancelAnimation : wonAnimation;
        EXPECT_TRUE(played.IsPlaying());
        EXPECT_FALSE(other.IsPlaying());
        Common::UI::AnimationPreClickButton* button = c.hasReward ? won : cancel;
        Step(5);
        EXPECT_FALSE(played.IsPlaying());
        if (button != nullptr) {
            EXPECT_EQ(manager->CurrentView(), 0) << "the button is awaited";
            // The press takes effect within the call, so the view is checked without another step.
            button->Press();
        }
        EXPECT_EQ(manager->CurrentView(), c.view);
    }
}

// The second request arrives when the first flow already has its reward and lacks just the won
// button. Pressing that button then does nothing, and the unrewarded outcome of the new request
// leads to the cancel target 3 once the 0.3 s animation has ended.
TEST_F(RewardedViewTest, ANewerRequestAbandonsTheOlderFlow) {
    Build({.wonButton = true});
    requestStream->Show(RewardedViewRequest);
    ended->OnNext(Outcome(true, RewardedViewRequest));
    requestStream->Show(RewardedViewRequest);
    won->Press();
    EXPECT_EQ(manager->CurrentView(), 0) << "the new request waits for its own outcome";
    ended->OnNext(Outcome(false, RewardedViewRequest));
    Step(5);
    EXPECT_EQ(manager->CurrentView(), 3);
}

}  // namespace
