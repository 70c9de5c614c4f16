/*
 * Checks how touches on a box reach its material through the _ColorLerp value in the renderer's
 * property block. The tests touch a component by hand, then run whole scene frames with a chosen
 * time step and compare either the component's own value or the shown one. Engine time is global
 * state, so the fixture resets it before and after each test.
 */
#include "game/Objects/ColorPropagation.h"
#include "game/Objects/TouchedColor.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/Level/ColorPropagationConfig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ColorPropagationConfig MakeConfig() {
    ColorPropagationSettings settings;
    settings.timing = 0.5f;
    settings.playerPropagation = 0.3f;
    settings.minTouchedValue = 0.5f;
    settings.highlightTiming = {0.5f, 0.25f};
    return ColorPropagationConfig(settings);
}

class ColorFeedbackTest : public testing::Test {
protected:
    void SetUp() override { Engine::Time::Reset(); }
    void TearDown() override { Engine::Time::Reset(); }

    void Frame(double dt) {
        // The clock moves before the scene updates, so that components updated in this frame read
        // this frame's time and not the last one's.
        _now += dt;
        Engine::Time::BeginFrame(dt, _now);
        scene.Update();
        scene.LateUpdate();
        scene.FlushDestroyed();
    }
    // The fallback of -1 lies outside the 0 to 1 range of the effect, so a property that was never
    // written cannot pass for a shown 0.
    float Shown() const { return renderer.PropertyBlock().GetFloat("_ColorLerp", -1.0f); }

    // Components receive a pointer to this config. Members are destroyed in reverse order, so
    // declaring it before the scene keeps it alive until the scene and its components are gone.
    ColorPropagationConfig config = MakeConfig();
    Engine::Scene scene{"game"};
    Engine::GameObject& box = scene.CreateGameObject("box");
    Engine::MeshRenderer& renderer = box.AddComponent<Engine::MeshRenderer>("touchable");

private:
    double _now = 0.0;
};

TEST_F(ColorFeedbackTest, TouchRaisesTheTargetBetweenTheMinimumAndOne) {
    auto& color = box.AddComponent<ColorPropagation>(&config);
    std::vector<float> targets;
    for (int i = 0; i < 4; ++i) {
        // A touch adds 0.3, with 0.5 as the floor and 1 as the ceiling: 0 + 0.3 is raised to 0.5,
        // the next gives 0.8, and 1.1 is cut to 1.
        color.Touched(0.3f);
        targets.push_back(color.ToProperty());
    }
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_FLOAT_EQ(targets[0], 0.5f);
    EXPECT_FLOAT_EQ(targets[1], 0.8f);
    EXPECT_FLOAT_EQ(targets[2], 1.0f);
    EXPECT_FLOAT_EQ(targets[3], 1.0f);
}

TEST_F(ColorFeedbackTest, ShownValueEasesToTheTargetThenStops) {
    auto& color = box.AddComponent<ColorPropagation>(&config);
    color.Init();
    EXPECT_FALSE(color.Enabled());
    EXPECT_EQ(Shown(), 0.0f);

    color.Touched(0.3f);  // target 0.5
    Frame(0.016);
    EXPECT_FLOAT_EQ(Shown(), 0.25f);  // half the way at timing 0.5
    Frame(0.016);
    EXPECT_FLOAT_EQ(Shown(), 0.375f);
    int frames = 2;
    while (color.Enabled() && frames < 100) {
        Frame(0.016);
        ++frames;
    }
    EXPECT_FALSE(color.Enabled());
    EXPECT_EQ(Shown(), 0.5f);
    EXPECT_EQ(color.CurrentProperty(), 0.5f);
    // 0.5 / 2^n < 0.001 from n = 9 on.
    EXPECT_EQ(frames, 9);
}

TEST_F(ColorFeedbackTest, ForcedFlashWaitsItsDelayRisesToOneAndFallsBackToZero) {
    auto& flash = box.AddComponent<TouchedColor>(&config, 0.2f);
    flash.Init();
    flash.TouchedByPlayer(true);
    EXPECT_FLOAT_EQ(flash.WaitTime(), 0.2f);

    // 0.1 s frames: nothing moves during the first 0.2 s.
    Frame(0.1);
    EXPECT_EQ(flash.CurrentProperty(), 0.0f);
    Frame(0.1);
    // Exactly 0.2 s have passed: the wait is over on this frame (not still above zero).
    const float afterDelay = flash.CurrentProperty();
    EXPECT_TRUE(afterDelay == 0.0f || afterDelay == 0.5f) << afterDelay;

    std::vector<float> shown;
    int frames = 0;
    while (flash.Enabled() && frames < 200) {
        Frame(0.1);
        shown.push_back(Shown());
        ++frames;
    }
    EXPECT_FALSE(flash.Enabled());
    EXPECT_EQ(flash.CurrentProperty(), 0.0f);
    EXPECT_EQ(Shown(), 0.0f);
    // It reached exactly 1 once, on the way up at rate 0.5, then fell at the slower rate 0.25.
    auto top = std::find(shown.begin(), shown.end(), 1.0f);
    ASSERT_NE(top, shown.end());
    // The next line reads the value after the peak, so the peak must not be the last recorded
    // frame.
    ASSERT_NE(top + 1, shown.end());
    EXPECT_FLOAT_EQ(*(top + 1), 0.75f);
}

TEST_F(ColorFeedbackTest, UnforcedTouchDuringAFlashKeepsItsProgress) {
    auto& flash = box.AddComponent<TouchedColor>(&config, 0.0f);
    flash.Init();
    flash.TouchedByPlayer(false);
    Frame(0.1);
    EXPECT_FLOAT_EQ(flash.CurrentProperty(), 0.5f);
    flash.TouchedByPlayer(false);
    Frame(0.1);
    // Half of the remaining way is added: 0.5 + (1 - 0.5) * 0.5 = 0.75. A flash restarted from
    // zero would read 0.5 again.
    EXPECT_FLOAT_EQ(flash.CurrentProperty(), 0.75f);
}

}  // namespace
