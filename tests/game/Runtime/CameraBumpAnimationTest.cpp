/*
 * Runs a camera bump frame by frame in a small scene and checks how it scales the field of view
 * along a curve, restores it and reports its end through a callback. The fixture drives the global
 * clock and the scene together, so a test only chooses the curve and the frame length.
 */
#include "game/Runtime/CameraBumpAnimation.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

class CameraBumpAnimationTest : public testing::Test {
protected:
    // The clock is shared by the whole process, so it is reset on both sides to keep tests
    // independent of each other.
    void SetUp() override { Engine::Time::Reset(); }
    void TearDown() override { Engine::Time::Reset(); }

    CameraBumpAnimation& AddBump(Engine::AnimationCurve curve) {
        return cameraObject.AddComponent<CameraBumpAnimation>(&camera, std::move(curve));
    }
    void Frame(double dt) {
        _now += dt;
        // The clock moves first, so that both updates of this frame see the new time.
        Engine::Time::BeginFrame(dt, _now);
        scene.Update();
        scene.LateUpdate();
        scene.FlushDestroyed();
    }

    Engine::Scene scene{"game"};
    Engine::GameObject& cameraObject = scene.CreateGameObject("camera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();

private:
    double _now = 0.0;
};

TEST_F(CameraBumpAnimationTest, FollowsTheCurveThenRestoresTheFieldOfViewAndCallsBackOnce) {
    camera.SetFieldOfView(50.0f);
    // Up by a fifth at 0.2 s and back to 1 at 0.4 s.
    auto& bump = AddBump(Engine::AnimationCurve{{0.0f, 1.0f}, {0.2f, 1.2f}, {0.4f, 1.0f}});
    EXPECT_FLOAT_EQ(bump.AnimationLength(), 0.4f);
    int calls = 0;
    bump.Play([&] { ++calls; });
    ASSERT_TRUE(bump.IsPlaying());

    float highest = 0.0f;
    int frames = 0;
    while (bump.IsPlaying() && frames < 100) {
        Frame(1.0 / 60.0);
        highest = std::max(highest, camera.FieldOfView());
        ++frames;
    }
    EXPECT_FALSE(bump.IsPlaying());
    EXPECT_EQ(calls, 1);
    // 0.4 s at 60 frames per second, plus the frame that ends it.
    EXPECT_NEAR(frames, 25, 1);
    // The curve peaks at 1.2, giving 60; the lower bound leaves room for frames that miss the
    // exact peak.
    EXPECT_GT(highest, 55.0f);
    EXPECT_EQ(camera.FieldOfView(), 50.0f);  // exactly, not approximately

    for (int i = 0; i < 10; ++i)
        Frame(1.0 / 60.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(CameraBumpAnimationTest, CurveEndingAtZeroOrWithoutKeysNeverPlays) {
    // Both curves have length 0: one has no keys, the other a single key at time 0.
    for (Engine::AnimationCurve curve : {Engine::AnimationCurve{}, Engine::AnimationCurve{{0.0f, 2.0f}}}) {
        auto& bump = AddBump(curve);
        int calls = 0;
        bump.Play([&] { ++calls; });
        for (int i = 0; i < 5; ++i)
            Frame(0.1);
        EXPECT_FALSE(bump.IsPlaying());
        EXPECT_EQ(calls, 0);
        scene.Destroy(bump);
    }
}

TEST_F(CameraBumpAnimationTest, CallbackMayStartTheNextBump) {
    camera.SetFieldOfView(40.0f);
    auto& bump = AddBump(Engine::AnimationCurve::Linear(0.0f, 1.0f, 0.1f, 2.0f));
    int calls = 0;
    // The same component is started again from inside its own callback, so the end of the first
    // bump must not cancel the second.
    bump.Play([&] {
        ++calls;
        bump.Play([&] { ++calls; });
    });
    // 40 frames of 0.02 s make 0.8 s, ample for two bumps of 0.1 s.
    for (int i = 0; i < 40; ++i)
        Frame(0.02);
    EXPECT_EQ(calls, 2);
    // The curve ends at twice the view, 80, so this value shows a restoration and not the last
    // sample.
    EXPECT_EQ(camera.FieldOfView(), 40.0f);
}

}  // namespace
