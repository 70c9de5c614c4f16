/*
 * Checks that a click or press is held back until its animations have run and is then reported
 * once. Subscribers store Now() for each report, so the tests can compare it with the input time
 * plus the longest animation. Time moves only through Frame and Frames, in steps of 0.1 seconds by
 * default, so input made between frames happens at a known moment.
 */
#include "WidgetFixture.h"

#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/UI/Widgets/AnimationPreClickDown.h"

#include <vector>

namespace {

using namespace Common::UI;
using Testing::WidgetFixture;

// Keeps the order of the calls, so a test can see that input was blocked first (false) and
// released later (true).
class RecordingBlocker final : public Common::IRaycastBlocker {
public:
    void SetRaycastEnabled(bool enabled) override { calls.push_back(enabled); }
    std::vector<bool> calls;
};

class PreClickTest : public WidgetFixture {
protected:
    // The longer animation, 0.5 seconds, decides the wait; the one of 0.3 shows that the first to
    // finish does not. Each call creates new animations, so two buttons do not share them.
    PreClickSettings TwoAnimations() {
        PreClickSettings settings;
        settings.animations = {{&AnimationOf("Short", 0.3f), ""}, {&AnimationOf("Long", 0.5f), "clip"}};
        return settings;
    }
    AnimationPreClickButton& Button(PreClickSettings settings) {
        auto& object = Element("Button", {100, 100}, {200, 100});
        return object.AddComponent<AnimationPreClickButton>(std::move(settings), "ButtonOk");
    }
    std::vector<double> clicks;
    ::Rx::CompositeDisposable subscriptions;
};

TEST_F(PreClickTest, AClickIsReportedOnceAfterTheLongestAnimationWithInputBlockedMeanwhile) {
    auto& button = Button(TwoAnimations());
    auto blocker = std::make_shared<RecordingBlocker>();
    button.SetRaycastBlocker(blocker);
    subscriptions.Add(
        button.OnClickAsObservable().Subscribe([this](::Rx::Unit) { clicks.push_back(Now()); }));

    Frame();
    events->Tap({150, 150});  // t = 0.1
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(blocker->calls, (std::vector<bool>{false}));
    events->Tap({150, 150});  // the disabled button takes no second click
    Frames(4);                // 0.5: the short one is over, the long one is not
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(button.IsInteractable());
    Frames(3);
    ASSERT_EQ(clicks.size(), 1u);
    // Tapped at 0.1 plus the longest animation of 0.5 gives 0.6. Waiting for the short one alone
    // would give 0.4.
    EXPECT_NEAR(clicks[0], 0.6, 1e-6);
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_EQ(blocker->calls, (std::vector<bool>{false, true}));
}

TEST_F(PreClickTest, WithoutAnimationsClicksPassAtOnceAndWithoutAViewManagerOnlyRaycastsAreLeftAlone) {
    auto& plain = Button({});
    int plainClicks = 0;
    subscriptions.Add(plain.OnClick().Subscribe([&plainClicks](::Rx::Unit) { ++plainClicks; }));
    events->Tap({150, 150});
    // No frame has passed since the tap, so without animations the click went straight through.
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(plain.Id(), "ButtonOk");

    // No raycast blocker is set on this button, and its delayed click must arrive all the same.
    auto& animated =
        Element("Animated", {500, 500}, {100, 100}).AddComponent<AnimationPreClickButton>(TwoAnimations());
    int animatedClicks = 0;
    subscriptions.Add(
        animated.OnClickAsObservable().Subscribe([&animatedClicks](::Rx::Unit) { ++animatedClicks; }));
    events->Tap({550, 550});
    Frames(7);
    EXPECT_EQ(animatedClicks, 1);
}

TEST_F(PreClickTest, ANewClickDuringTheWaitAbandonsThePendingOne) {
    auto settings = TwoAnimations();
    // Keeps the button interactable during the wait; otherwise the second tap would be ignored and
    // there would be nothing to abandon.
    settings.disableButtonDuringAnimation = false;
    auto& button = Button(settings);
    subscriptions.Add(
        button.OnClickAsObservable().Subscribe([this](::Rx::Unit) { clicks.push_back(Now()); }));
    events->Tap({150, 150});
    Frames(3);
    EXPECT_TRUE(button.IsInteractable());
    events->Tap({150, 150});  // t = 0.3: the animations restart
    Frames(10);
    ASSERT_EQ(clicks.size(), 1u);
    // The second tap at 0.3 restarts the wait, so the report comes at 0.3 + 0.5 = 0.8. The first
    // tap would have reported at 0.5, and the frames run on to 1.3, long enough for a second
    // report to show up.
    EXPECT_NEAR(clicks[0], 0.8, 1e-6);
}

TEST_F(PreClickTest, ADestroyedButtonLeavesItsWaitHarmlessly) {
    auto& button = Button(TwoAnimations());
    subscriptions.Add(
        button.OnClickAsObservable().Subscribe([this](::Rx::Unit) { clicks.push_back(Now()); }));
    events->Tap({150, 150});
    Frame();
    // The animations sit on elements of their own, so they run on after the button is gone and the
    // pending click is still delivered to its subscriber.
    Engine::Destroy(button.GameObject());
    Frames(8);
    EXPECT_EQ(clicks.size(), 1u);  // the animations still end; nothing touches the button
}

TEST_F(PreClickTest, APressElementReportsPressesAfterItsAnimations) {
    auto& object = Element("Pad", {100, 100}, {200, 200});
    auto& down = object.AddComponent<AnimationPreClickDown>(TwoAnimations());
    subscriptions.Add(
        down.OnPointerDownAsObservable().Subscribe([this](::Rx::Unit) { clicks.push_back(Now()); }));
    Frame();
    events->PointerDown(0, {150, 150});  // t = 0.1
    EXPECT_FALSE(down.Enabled());
    Frames(4);
    EXPECT_TRUE(clicks.empty());
    // Released at 0.5, before the wait is over. The press is still reported at 0.1 + 0.5 = 0.6, so
    // letting go early does not cancel it.
    events->PointerUp(0, {150, 150});
    Frames(1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(clicks[0], 0.6, 1e-6);
    EXPECT_TRUE(down.Enabled());
}

}  // namespace
