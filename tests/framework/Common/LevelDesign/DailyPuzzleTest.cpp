/*
 * Drives the daily puzzle from input to display: a finished puzzle is recorded on the user,
 * DailyPuzzleData::Build turns that record and the clock into a state, the stream publishes it,
 * and two marker behaviours switch their objects by it. The fixture binds subjects for the config
 * and for completed levels into a container, so a test pushes an input and then calls Second() to
 * let a frame pass. The frame scheduler and the engine time are shared by the whole process, so
 * the fixture resets both before and after a test.
 */
#include "../User/UserSandbox.h"
#include "di/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/Common/LevelDesign/DailyPuzzle/DailyPuzzleBehaviours.h"
#include "framework/Common/LevelDesign/DailyPuzzle/DailyPuzzleController.h"
#include "framework/Common/LevelDesign/DailyPuzzle/DailyPuzzleStream.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/Common/User/UserLoggedStream.h"
#include "rx/BehaviorSubject.h"
#include "rx/FrameScheduler.h"

#include <gtest/gtest.h>

namespace {

using namespace Common::LevelDesign;
using Common::User::User;

// The using declaration brings the subject's Subscribe into this class, so name lookup stops here
// instead of searching both bases.
class Configs : public Common::Rx::SubjectStream<DailyPuzzleConfig>, public IDailyPuzzleConfigStream {
public:
    using Common::Rx::SubjectStream<DailyPuzzleConfig>::Subscribe;
};
class Completed : public Common::Rx::SubjectStream<LevelStartData>, public ILevelCompleteStream {
public:
    using Common::Rx::SubjectStream<LevelStartData>::Subscribe;
};

// The daily puzzle over a logged user and a fake wall clock, with frames of one second.
class DailyPuzzleTest : public Testing::UserSandbox {
protected:
    DailyPuzzleTest() {
        Engine::Time::Reset();
        ::Rx::FrameScheduler::Instance().Reset();
        container.Bind<Common::User::IUserLoggedStream>().FromInstance(logged);
        container.Bind<IDailyPuzzleConfigStream>().FromInstance(configs);
        container.Bind<ILevelCompleteStream>().FromInstance(completed);
        // The user is built on this same clock, so the wait it records and the time left are
        // measured against one time that Second() moves.
        container.Bind<Engine::IWallClock>().FromInstance(std::shared_ptr<Engine::IWallClock>(clock));
        container.BindInterfacesAndSelfTo<DailyPuzzleStream, IDailyPuzzleStream>().AsSingle();
        // The tests never resolve the controller, so NonLazy is what gets it created when the
        // container starts.
        container.BindInterfacesAndSelfTo<DailyPuzzleController>().AsSingle().NonLazy();
        EXPECT_TRUE(container.Start());
        user = std::make_shared<User>(config, clock);
    }
    ~DailyPuzzleTest() override {
        // The container is disposed while the scene and the scheduler still exist. Left to the
        // members, the scene would go first, because members are destroyed in reverse order and
        // the container is declared before it.
        container.Dispose();
        scene.reset();
        ::Rx::FrameScheduler::Instance().Reset();
        Engine::Time::Reset();
    }
    // Plays one frame. The wall clock moves before the scheduler runs, so work done in RunUpdate
    // already sees the new second.
    void Second() {
        clock->Advance(Engine::TimeSpan::FromSeconds(1));
        _now += 1.0;
        Engine::Time::BeginFrame(1.0, _now);
        scene->Update();
        ::Rx::FrameScheduler::Instance().RunUpdate();
    }

    Di::Container container;
    std::unique_ptr<Engine::Scene> scene = std::make_unique<Engine::Scene>("puzzle");
    std::shared_ptr<Common::User::UserLoggedStream> logged =
        std::make_shared<Common::User::UserLoggedStream>();
    std::shared_ptr<Configs> configs = std::make_shared<Configs>();
    std::shared_ptr<Completed> completed = std::make_shared<Completed>();
    std::shared_ptr<User> user;

private:
    double _now = 0.0;
};

TEST_F(DailyPuzzleTest, TheStateComesFromTheRecordedWaitAndAnEndedWaitIsClearedAtOnce) {
    // The wait lasts 60 minutes and the puzzle shows from progression 3 on: progression 2 hides
    // it, 59 minutes after completion it still waits, and 61 minutes after it the wait is over.
    const DailyPuzzleConfig puzzle{60, 3, 25};
    user->SetProgression(2);
    DailyPuzzleData none = DailyPuzzleData::Build(puzzle, *user, *clock);
    EXPECT_FALSE(none.WaitingForNextTiming());
    EXPECT_FALSE(none.Visible());
    EXPECT_EQ(none.TimeEnd(), Engine::DateTime::MinValue());

    user->SetProgression(3);
    user->DailyPuzzleDone(puzzle.reward);
    clock->Advance(Engine::TimeSpan::FromMinutes(59));
    DailyPuzzleData waiting = DailyPuzzleData::Build(puzzle, *user, *clock);
    EXPECT_TRUE(waiting.WaitingForNextTiming());
    EXPECT_TRUE(waiting.Visible());
    EXPECT_EQ(waiting.LevelId(), 1);

    clock->Advance(Engine::TimeSpan::FromMinutes(2));  // the wait ended, e.g. while the game was closed
    DailyPuzzleData over = DailyPuzzleData::Build(puzzle, *user, *clock);
    EXPECT_FALSE(over.WaitingForNextTiming());
    // Build is not a pure read: when it finds the wait over, it also clears the ticks recorded on
    // the user it was given.
    EXPECT_LE(user->DailyBonusTimingTicks(), 0) << "cleared on the user";

    // Equality and hash leave the counter out.
    const DailyPuzzleData a(over.TimeEnd(), false, true, 1);
    const DailyPuzzleData b(over.TimeEnd(), false, true, 7);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    // The waiting flag does count for equality, and the text still prints the counter that
    // equality ignores.
    EXPECT_NE(a, DailyPuzzleData(over.TimeEnd(), true, true, 1));
    EXPECT_NE(a.ToString().find("waitingForNextTiming: False, visible: True, levelId: 1"), std::string::npos)
        << a.ToString();
}

TEST_F(DailyPuzzleTest, TheStreamTicksEverySecondAfterLoginAndTheMarkersFollowIt) {
    auto stream = container.Resolve<IDailyPuzzleStream>();
    std::vector<DailyPuzzleData> values;
    ::Rx::Disposable subscription =
        stream->Subscribe([&](const DailyPuzzleData& data) { values.push_back(data); });
    Engine::GameObject& playable = scene->CreateGameObject("playable");
    // The object stays inactive until Inject has run, so the behaviour has its dependencies by the
    // time it is activated.
    playable.SetActive(false);
    EXPECT_TRUE(container.Inject(playable.AddComponent<DailyPuzzlePlayableBehaviour>()));
    playable.SetActive(true);
    Engine::GameObject& timing = scene->CreateGameObject("timing");
    auto& canvas = timing.AddComponent<Engine::UI::Canvas>();
    auto& text = timing.AddComponent<Engine::UI::Text>();
    timing.SetActive(false);
    EXPECT_TRUE(
        container.Inject(timing.AddComponent<DailyPuzzleTimingBehaviour>(&canvas, std::vector{&text})));
    timing.SetActive(true);
    Localization::LocalizationManager::Instance().SetTable(
        "en", {{"DailyPuzzle/timeLeftTimer", "{0}:{1:02}:{2:02}"}});

    // The config is pushed once, before the login, and must still hold when the user arrives. A
    // required progression of 0 makes the puzzle visible without setting one.
    configs->OnNext({90, 0, 10});
    Second();
    EXPECT_TRUE(values.empty()) << "nothing before a user is logged";
    logged->Log(user);
    Second();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_TRUE(playable.ActiveSelf());
    EXPECT_FALSE(timing.ActiveSelf());
    Second();
    EXPECT_EQ(values.size(), 1u) << "an unchanged state is not passed on";

    completed->OnNext(LevelStartData(Level{1, 4, 0, Level::LatticeType::normal}));
    EXPECT_EQ(user->DailyBonusLevelId(), 0) << "only a daily puzzle counts";
    completed->OnNext(LevelStartData(Level{1, 4, 0, Level::LatticeType::daily_puzzle}));
    EXPECT_EQ(user->DailyBonusLevelId(), 1);
    Second();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FALSE(playable.ActiveSelf());
    EXPECT_TRUE(timing.ActiveSelf());
    // The 90 minutes began with the completed level and one second has passed since: 5399 seconds
    // are 1 hour, 29 minutes and 59 seconds.
    EXPECT_EQ(text.GetText(), "1:29:59");
    subscription.Dispose();
}

}  // namespace
