/*
 * Runs whole frames and checks phase order, timing, error handling and quitting by what hooks,
 * posted work and scene components leave behind. The fixture joins a loop to a clock with a 0.02
 * second step, a dispatcher and a scene, and the scene is driven only in tests that add it to the
 * loop. Time is static state shared by the whole process, so it is reset both before and after
 * each test.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::ComponentT;
using Engine::FixedStepFrameClock;
using Engine::FrameLoop;
using Engine::FramePhase;
using Engine::GameObject;
using Engine::MainThreadDispatcher;
using Engine::Scene;
using Engine::Time;
using testing::ElementsAre;

// Logs with a "scene." prefix, which keeps its calls apart from the bare phase names that hooks
// write into the same log.
class Recorder : public ComponentT<Recorder> {
public:
    explicit Recorder(std::vector<std::string>* log) : _log(log) {}

protected:
    void Update() override { _log->push_back("scene.Update"); }
    void LateUpdate() override { _log->push_back("scene.LateUpdate"); }
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::UpdateAndLateUpdate; }
    void OnDestroy() override { _log->push_back("scene.OnDestroy"); }

private:
    std::vector<std::string>* _log;
};

// A clock a test moves by hand.
class ManualClock : public Engine::IFrameClock {
public:
    double Now() const override { return now; }
    double now = 0.0;
};

class FrameLoopTest : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        dispatcher.Clear();
    }
    void TearDown() override { Time::Reset(); }

    // Declared before the scene so that it is destroyed after it: recorders still alive at
    // teardown write "scene.OnDestroy" here.
    std::vector<std::string> log;
    MainThreadDispatcher dispatcher;
    FixedStepFrameClock clock{0.02};
    // The loop is built from the clock and the dispatcher, so both must be declared above it.
    FrameLoop loop{clock, {}, dispatcher};
    Scene scene;
};

TEST_F(FrameLoopTest, RunsThePhasesInOrder) {
    loop.AddScene(scene);
    GameObject& object = scene.CreateGameObject("o");
    object.AddComponent<Recorder>(&log);
    // Hooks are added in the reverse of the expected order, so the log can only come out right if
    // the phase, not the order of adding, decides when they run.
    for (FramePhase phase : {FramePhase::EndOfFrame, FramePhase::Render, FramePhase::LateUpdate,
                             FramePhase::Update, FramePhase::Input}) {
        loop.AddHook(phase, [this, phase, &object] {
            log.push_back(ToString(phase));
            // Destruction is only requested here. Render still sees the object, already marked
            // destroyed, and OnDestroy follows between Render and EndOfFrame, so the captured
            // reference is valid in both hooks.
            if (phase == FramePhase::LateUpdate)
                Engine::Destroy(object);
            if (phase == FramePhase::Render)
                log.push_back(object.IsDestroyed() ? "destroyed" : "alive");
        });
    }
    // A second hook in the Input phase: "frame 1" after "Input" shows that hooks of one phase run
    // in the order they were added.
    loop.AddHook(FramePhase::Input, [this] { log.push_back("frame " + std::to_string(Time::FrameCount())); });
    dispatcher.Post([this] { log.push_back("dispatched"); });
    // Work a Dispatch hook posts is drained in the same frame.
    loop.AddHook(FramePhase::Dispatch, [this] {
        log.push_back("Dispatch");
        dispatcher.Post([this] { log.push_back("posted by Dispatch"); });
    });
    loop.RunFrame();
    EXPECT_THAT(log, ElementsAre("Dispatch", "dispatched", "posted by Dispatch", "Input", "frame 1",
                                 "scene.Update", "Update", "scene.LateUpdate", "LateUpdate", "Render",
                                 "destroyed", "scene.OnDestroy", "EndOfFrame"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(FrameLoopTest, FixedClockAdvancesTimeByExactlyOneStepPerFrame) {
    // The scale touches only game time: each 0.02 step counts as 0.01, so 50 frames give 1.0
    // unscaled and 0.5 scaled seconds.
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(loop.RunFrames(50), 50);
    EXPECT_EQ(Time::FrameCount(), 50);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.01f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(Time::GameTime(), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
}

TEST_F(FrameLoopTest, LongFramesAreClampedAndBackwardsClocksGiveZero) {
    ManualClock manual;
    FrameLoop clamped(manual, {.maxDeltaTime = 0.1}, dispatcher);
    // A jump of 5 seconds is cut to the 0.1 limit for the delta, while the real time keeps the
    // full 5.0. The later step from 5.0 to 4.0 would be -1 and becomes 0.
    manual.now = 5.0;
    clamped.RunFrame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 5.0);
    manual.now = 4.0;
    clamped.RunFrame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.0f);
}

TEST_F(FrameLoopTest, FailingHooksAreLoggedAndTheLoopGoesOn) {
    Testing::LogCapture capture;
    int later = 0;
    // The throwing hook is added first, so the counter below reaches 3 only if the rest of the
    // phase still runs after the exception. It also stays registered, which gives one error in
    // each of the three frames.
    loop.AddHook(FramePhase::Update, [] { throw std::runtime_error("hook broke"); });
    loop.AddHook(FramePhase::Update, [&] { ++later; });
    EXPECT_EQ(loop.RunFrames(3), 3);
    EXPECT_EQ(later, 3);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 3);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "frame hook (Update) failed: hook broke"));
}

TEST_F(FrameLoopTest, HooksCanAddAndRemoveHooksWhileRunning) {
    int self = 0, added = 0;
    // Captured by reference because the id is known only once AddHook has returned, which is
    // before the hook first runs.
    int selfId = 0;
    selfId = loop.AddHook(FramePhase::Update, [&] {
        ++self;
        // The lambda goes on using its captures after removing itself, so the loop must keep a
        // running hook alive until it returns.
        loop.RemoveHook(selfId);
        loop.AddHook(FramePhase::Update, [&] { ++added; });
    });
    loop.RunFrames(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 2);  // first run in the frame after it was added
}

TEST_F(FrameLoopTest, QuitEndsTheRunAfterTheCurrentFrame) {
    loop.AddHook(FramePhase::LateUpdate, [&] {
        if (Time::FrameCount() == 4)
            loop.RequestQuit();
    });
    // The frame that asks for the quit is finished and counted, hence 4. The request then stays
    // set, so the next run does no frames until it is cleared.
    EXPECT_EQ(loop.RunFrames(100), 4);
    EXPECT_EQ(loop.RunFrames(1), 0);
    loop.ClearQuitRequest();
    loop.AddHook(FramePhase::Input, [&] {
        if (Time::FrameCount() == 10)
            loop.RequestQuit();
    });
    // Frame counting carries on from 4, so this runs frames 5 to 10 and the total becomes 10.
    loop.RunUntilQuit();
    EXPECT_EQ(loop.FramesRun(), 10);
}

TEST_F(FrameLoopTest, RemovedScenesAreNoLongerDriven) {
    Scene other("other");
    loop.AddScene(scene);
    loop.AddScene(other);
    other.CreateGameObject("x").AddComponent<Recorder>(&log);
    scene.CreateGameObject("y").AddComponent<Recorder>(&log);
    // Input comes before the scene updates, so the removal already holds for this frame and only
    // one recorder logs.
    loop.AddHook(FramePhase::Input, [&] { loop.RemoveScene(other); });
    loop.RunFrame();
    EXPECT_THAT(log, ElementsAre("scene.Update", "scene.LateUpdate"));
}

}  // namespace
