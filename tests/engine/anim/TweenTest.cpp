/*
 * Checks tweens by running them on a scene frame by frame and comparing the driven property with a
 * value worked out by hand. Each test makes a tween through a factory, adjusts it through the
 * returned handle, steps time with Frame or Frames, then reads both property and handle. Time
 * moves only through those calls, so the expected numbers follow from frame count times step.
 * Where a test needs an exact end value it steps past the duration rather than exactly up to it.
 */
#include "AnimFixture.h"

#include "engine/anim/TweenHost.h"
#include "engine/anim/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace {

using namespace Engine;
using Testing::AnimFixture;

class TweenTest : public AnimFixture {
protected:
    // The base SetUp has to run first, because the next line already uses its scene.
    void SetUp() override {
        AnimFixture::SetUp();
        object = &scene->CreateGameObject("Mover");
    }
    GameObject* object = nullptr;
};

TEST_F(TweenTest, EasingsStartAtZeroEndAtOneAndHaveTheirShape) {
    // Treats InOutBounce as the last enumerator and the values as gapless from 0. An ease declared
    // after it would not be covered here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(ToString(ease));
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-4f);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-4f);
        auto parsed = ParseEase(ToString(ease));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed.Value(), ease);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    // OutQuad at one half is 1 - (1 - 0.5)^2 = 0.75, and InQuad is 0.5^2 = 0.25.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    // OutBack overshoots its target before settling, so eased progress must not be clamped to 1.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_EQ(ParseEase("out-quad").Value(), Ease::OutQuad);
    EXPECT_FALSE(ParseEase("wobbly"));
}

TEST_F(TweenTest, AMoveEndsExactlyAtItsTargetAfterItsDuration) {
    object->Transform().SetLocalPosition({0, 0, 0});
    int completions = 0;
    auto tween = Tweens::LocalMove(object->Transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    tween.OnComplete([&completions] { ++completions; });
    Frames(5, 0.1);
    EXPECT_NEAR(object->Transform().LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    // Eleven steps make 1.1 s, one more than needed, so rounding in the sum of 0.1 steps can't
    // leave the tween just short of its end. The extra time must neither overshoot 10 nor fire the
    // callback again.
    Frames(6, 0.1);
    EXPECT_FLOAT_EQ(object->Transform().LocalPosition().x, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->GetComponent<TweenHost>()->ActiveCount(), 0u);
}

TEST_F(TweenTest, ClocksDelaysAndTheDefaultEase) {
    // A scale of zero freezes game time, so only the tween on the unscaled clock can move.
    Time::SetTimeScale(0.0f);
    auto game = Tweens::Scale(object->Transform(), {3, 3, 3}, 1.0f);
    auto& other = scene->CreateGameObject("Other");
    auto unscaled =
        Tweens::Scale(other.Transform(), {3, 3, 3}, 1.0f).SetClock(TweenClock::Unscaled).SetDelay(0.5f);
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(other.Transform().LocalScale().x, 1.0f);  // still waiting for its delay
    Frames(5, 0.1);
    // Half-way with the default OutQuad: 75 % of the way.
    EXPECT_NEAR(other.Transform().LocalScale().x, 1.0f + 2.0f * 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(object->Transform().LocalScale().x, 1.0f);
    EXPECT_TRUE(game.IsActive());
    // Elapsed leaves the delay out: ten frames make 1.0 s, of which 0.5 s was waiting.
    EXPECT_NEAR(unscaled.Elapsed(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheTweenStarts) {
    auto tween =
        Tweens::LocalMove(object->Transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f);
    // After 0.7 s the tween has played for 0.5 s, so it stands half-way from 4 to 10, at 7. Had it
    // read its start when created, x would be 5.
    object->Transform().SetLocalPosition({4, 0, 0});  // moved before the delay ends
    Frames(7, 0.1);
    EXPECT_NEAR(object->Transform().LocalPosition().x, 4.0f + 6.0f * 0.5f, 1e-3f);
}

TEST_F(TweenTest, KillingStopsOrCompletes) {
    auto& rectObject = scene->CreateGameObject("Rect");
    auto& rect = rectObject.AddComponent<UI::RectTransform>();
    auto a = Tweens::AnchoredPosition(rect, {100, 0}, 1.0f);
    Frame(0.1);
    const glm::vec2 stopped = rect.AnchoredPosition();
    // A plain Kill freezes the property at its current value instead of jumping to the target.
    a.Kill();
    Frames(3, 0.1);
    EXPECT_EQ(rect.AnchoredPosition(), stopped);
    EXPECT_FALSE(a.IsActive());

    int completions = 0;
    auto b = Tweens::Pivot(rect, {0, 1}, 1.0f).OnComplete([&completions] { ++completions; });
    // Killed with true before any frame has run, the tween still jumps to its target and reports
    // completion. The second call finds it finished and must not call back again.
    b.Kill(true);
    EXPECT_EQ(rect.Pivot(), glm::vec2(0, 1));
    EXPECT_EQ(completions, 1);
    b.Kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenEndsWithItsObject) {
    auto& image = object->AddComponent<UI::Image>();
    int completions = 0;
    auto tween = Tweens::Fade(image, 0.0f, 1.0f).OnComplete([&completions] { ++completions; });
    Frame(0.1);
    // Destroying the target ends the tween without completing it, so the callback stays silent,
    // unlike with Kill(true).
    Destroy(*object);
    Frame(0.1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_EQ(completions, 0);
    tween.Kill(true);  // a handle on a dead tween is harmless
}

TEST_F(TweenTest, ClipPlanesAndFieldOfViewTweenTogether) {
    auto& camera = object->AddComponent<Camera>();
    camera.SetNearClipPlane(1.0f);
    camera.SetFarClipPlane(100.0f);
    // The returned handles are dropped at once, and both tweens must keep running without them.
    // Three frames of 0.25 s carry them past their 0.5 s.
    Tweens::ClipPlanes(camera, 3.0f, 50.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::FieldOfView(camera, 80.0f, 0.5f);
    Frames(3, 0.25);
    EXPECT_FLOAT_EQ(camera.NearClipPlane(), 3.0f);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 50.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 80.0f);
}

TEST_F(TweenTest, ASequencePlaysItsTimelineOnce) {
    auto& rect = object->AddComponent<UI::RectTransform>();
    rect.SetPivot({0.5f, 0.0f});
    std::vector<std::string> log;
    auto sequence = Tweens::Sequence(*object);
    // Times are absolute positions on the timeline: the pivot rises from 0.5 to 1.0 s and falls
    // back from 3.5 to 4.0 s. The callback at 5.0 s lies last and so sets the total duration.
    sequence.InsertCallback(0.0f, [&log] { log.push_back("show"); })
        .Insert(0.5f, Tweens::Pivot(rect, {0.5f, 1.0f}, 0.5f))
        .Insert(3.5f, Tweens::Pivot(rect, {0.5f, 0.0f}, 0.5f))
        .InsertCallback(5.0f, [&log] { log.push_back("hide"); });
    int completions = 0;
    sequence.AsTween().OnComplete([&completions] { ++completions; });
    EXPECT_FLOAT_EQ(sequence.AsTween().Duration(), 5.0f);

    Frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"show"}));
    Frames(9, 0.1);  // 1.0 s: slid in
    EXPECT_NEAR(rect.Pivot().y, 1.0f, 1e-4f);
    Frames(30, 0.1);  // 4.0 s: slid out
    EXPECT_NEAR(rect.Pivot().y, 0.0f, 1e-4f);
    EXPECT_EQ(log.size(), 1u);
    // Forty frames have run so far; eleven more reach 5.1 s, just past the last callback and the
    // end of the sequence.
    Frames(11, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.AsTween().IsActive());
}

}  // namespace
