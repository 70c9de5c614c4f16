/*
 * Steps a text label through frames of known length and compares its alpha after each step with
 * the linear fade. The fixture resets the global clock on both sides of a test, so no time scale
 * or elapsed time leaks into the next one.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

using Engine::TextLabel;
using Engine::Time;

// Runs frames of a fixed length through the scene, so the label advances on game time.
class LabelFade : public testing::Test {
protected:
    LabelFade() { Time::Reset(); }
    ~LabelFade() override { Time::Reset(); }

    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the update, so the label reads this frame's delta.
            Time::BeginFrame(seconds, Time::RealtimeSinceStartup() + seconds);
            scene.Update();
        }
    }

    Engine::Scene scene;
    TextLabel& label = scene.CreateGameObject("counter").AddComponent<TextLabel>("x3");
};

TEST_F(LabelFade, FadesLinearlyOverGameTimeAndStopsAtTheTarget) {
    label.FadeAlpha(0.0f, 0.5f);
    EXPECT_TRUE(label.IsFading());
    Frames(1, 0.125);
    EXPECT_FLOAT_EQ(label.Alpha(), 0.75f);
    Frames(1, 0.125);
    EXPECT_FLOAT_EQ(label.Alpha(), 0.5f);
    // Two of these frames already reach 0 (0.5 - 2 × 0.25); the third checks that the alpha does
    // not run past the target.
    Frames(3, 0.125);
    EXPECT_FLOAT_EQ(label.Alpha(), 0.0f);
    EXPECT_FALSE(label.IsFading());
    EXPECT_EQ(label.Text(), "x3");
}

TEST_F(LabelFade, FollowsTheTimeScale) {
    Time::SetTimeScale(0.5f);
    label.FadeAlpha(0.0f, 0.5f);
    Frames(2, 0.25);  // 0.25 s of game time
    EXPECT_FLOAT_EQ(label.Alpha(), 0.5f);
}

TEST_F(LabelFade, ANewFadeStartsFromWhereTheOldOneWas) {
    label.FadeAlpha(0.0f, 0.5f);
    Frames(1, 0.25);
    ASSERT_FLOAT_EQ(label.Alpha(), 0.5f);
    label.FadeAlpha(1.0f, 0.5f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(label.Alpha(), 0.75f);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(label.Alpha(), 1.0f);
}

TEST_F(LabelFade, ZeroDurationSetsAtOnceAndSettingTheAlphaEndsAFade) {
    label.FadeAlpha(0.2f, 0.0f);
    EXPECT_FLOAT_EQ(label.Alpha(), 0.2f);
    EXPECT_FALSE(label.IsFading());

    // The two 0.5 s frames below add up to this whole fade, so one still running would end at 1,
    // not 0.4.
    label.FadeAlpha(1.0f, 1.0f);
    label.SetAlpha(0.4f);
    Frames(2, 0.5);
    EXPECT_FLOAT_EQ(label.Alpha(), 0.4f);
}

}  // namespace
