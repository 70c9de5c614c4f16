/*
 * Drives ImprovedToggle and ImprovedSlider through pointer events on a real slider and moves time
 * on by hand with Frame and Frames. A release picks the target at once, and the slider, graphics
 * and label then follow over the snap time. The tests therefore check the target or the event
 * first, and the displayed state after enough frames. Each derived SetUp calls its base first,
 * because the widget under test is attached to the slider created there.
 */
#include "WidgetFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/Widgets/ImprovedSlider.h"
#include "framework/Common/UI/Widgets/ImprovedToggle.h"

#include <vector>

namespace {

using namespace Common::UI;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Slider;
using Testing::WidgetFixture;

// A slider 400 units long at x 100..500, y 100..140, with a 40-unit handle. Pressing the handle
// keeps the value; pressing the track moves it there.
class ControlsTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        root = &Element("Slider", {100, 100}, {400, 40});
        slider = &root->AddComponent<Slider>();
        auto& area = Engine::UI::CreateUiElement(*root, "Handle Slide Area", {}, true);
        auto& handle = Engine::UI::CreateUiElement(area, "Handle", {40, 0});
        handle.AddComponent<Image>();
        slider->SetHandleRect(handle.GetComponent<RectTransform>());
    }
    // The screen x of a value's handle centre.
    float HandleX(float value) const { return 100.0f + 400.0f * value; }
    // Moves in two steps, through the middle, at y 120, the centre line of the slider. From 100 to
    // 340 the pointer passes 220.
    void Drag(float fromX, float toX) {
        events->PointerDown(0, {fromX, 120});
        events->PointerMove(0, {(fromX + toX) / 2, 120});
        events->PointerMove(0, {toX, 120});
        events->PointerUp(0, {toX, 120});
    }

    Engine::GameObject* root = nullptr;
    Slider* slider = nullptr;
};

class ImprovedToggleTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        left = Element("Left", {0, 0}, {10, 10}).GetComponent<Image>();
        right = Element("Right", {0, 0}, {10, 10}).GetComponent<Image>();
        // The 0.3 is the snap time in seconds, which the frame lengths in the tests below are
        // chosen to match.
        toggle = &root->AddComponent<ImprovedToggle>(
            ImprovedToggle::Graphics{slider, left, right, nullptr, nullptr}, 0.3f, "ToggleSound");
        subscription = toggle->AsObservable().Subscribe([this](bool v) { values.push_back(v); });
    }
    void TearDown() override {
        // Ends the subscription before the base tears down, since its callback writes into this
        // fixture.
        subscription.Dispose();
        ControlsTest::TearDown();
    }

    Image* left = nullptr;
    Image* right = nullptr;
    ImprovedToggle* toggle = nullptr;
    std::vector<bool> values;
    ::Rx::Disposable subscription;
};

TEST_F(ImprovedToggleTest, ATapAtTheMinimumSnapsToTheMaximum) {
    // x is 105, inside the handle, which covers 80 to 120 at the minimum. The press keeps the
    // value at 0, so the jump to the other end comes from the tap.
    events->Tap({HandleX(0) + 5, 120});
    EXPECT_EQ(values, (std::vector<bool>{true}));
    // The event and IsOn() already give the new state while the slider is still on its way.
    EXPECT_TRUE(toggle->Animating());
    EXPECT_TRUE(toggle->IsOn());
    Frame(0.15);
    // After 0.15 of 0.3 seconds the slider is halfway, and the left image's alpha follows its
    // value.
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-3f);
    EXPECT_NEAR(left->Color().a, 0.5f, 1e-3f);
    // Brings the total to 0.45 seconds, past the end, so this also checks that the value stops at
    // 1.
    Frames(2, 0.15);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_FALSE(toggle->Animating());
    EXPECT_FLOAT_EQ(left->Color().a, 1.0f);
    EXPECT_FLOAT_EQ(right->Color().a, 0.0f);

    events->Tap({HandleX(1) - 5, 120});  // and back
    Frames(3, 0.15);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(ImprovedToggleTest, ADragSnapsToTheNearerEnd) {
    // A release at 0.6 lies above the middle and snaps to 1; the one at 0.4 further down snaps to
    // 0.
    Drag(HandleX(0), HandleX(0.6f));
    EXPECT_EQ(values, (std::vector<bool>{true}));
    Frames(3, 0.15);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);

    // SetSelected reports nothing, so the false recorded next comes from the drag, even though the
    // toggle was off already.
    toggle->SetSelected(false);
    Drag(HandleX(0), HandleX(0.4f));
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    Frames(3, 0.15);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(ImprovedToggleTest, SettingTheStateSilentlyOrNot) {
    toggle->SetSelected(true);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetWithoutNotify(false);
    EXPECT_TRUE(values.empty());
    // The right image is the one shown when off, the left one when on.
    EXPECT_FLOAT_EQ(right->Color().a, 1.0f);

    Common::UI::IToggle& asToggle = *toggle;
    asToggle.Set(false);  // already off
    asToggle.Set(true);
    // Set compares with the current state first, so of the two calls only the change to true is
    // reported.
    EXPECT_EQ(values, (std::vector<bool>{true}));
    EXPECT_EQ(asToggle.Id(), "ToggleSound");
}

class ImprovedSliderTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        label = &Element("Label", {0, 500}, {300, 60}, nullptr, false).AddComponent<Engine::UI::Text>();
        icon = Element("Icon", {0, 600}, {10, 10}).GetComponent<Image>();
        ImprovedSlider::Settings settings;
        settings.slider = slider;
        settings.currentValueLabel = label;
        settings.currentValuePrefix = "x";
        settings.currentValueSuffix = "%";
        settings.fadingIcon = icon;
        // Steps of a quarter of the range, so on a 0 to 1 slider the stops are 0, 0.25, 0.5, 0.75
        // and 1.
        settings.snappingPercentage = 0.25f;
        settings.snapTime = 0.2f;
        improved = &root->AddComponent<ImprovedSlider>(settings);
    }
    Engine::UI::Text* label = nullptr;
    Image* icon = nullptr;
    ImprovedSlider* improved = nullptr;
};

TEST_F(ImprovedSliderTest, ReleasingAfterADragSnapsToTheNearestStep) {
    struct Case {
        float releasedAt;
        float snapped;
    };
    // None of the releases lies on a step. 0.4 is 0.1 from 0.5 but 0.15 from 0.25, so it goes up;
    // 0.1 is 0.1 from 0 and 0.15 from 0.25, so it goes down.
    for (const Case c : {Case{0.3f, 0.25f}, Case{0.4f, 0.5f}, Case{0.9f, 1.0f}, Case{0.1f, 0.0f}}) {
        SCOPED_TRACE(c.releasedAt);
        // Puts the handle back at the left end, where each drag begins. Otherwise the press would
        // land on the track and not on the handle.
        slider->SetValueWithoutNotify(0.0f);
        Drag(HandleX(0), HandleX(c.releasedAt));
        EXPECT_NEAR(improved->TargetValue(), c.snapped, 1e-5f);
        // Three default frames of 0.1 seconds outlast the snap time of 0.2.
        Frames(3);
        EXPECT_NEAR(slider->Value(), c.snapped, 1e-5f);
        EXPECT_FALSE(improved->Animating());
    }
}

TEST_F(ImprovedSliderTest, ATapGoesToTheOtherEndAndTheDisplayFollows) {
    // With another maximum the target must be 100 and not 1, while the icon's alpha still runs
    // from 0 to 1.
    slider->SetMaxValue(100.0f);
    events->Tap({HandleX(0) + 5, 120});
    EXPECT_FLOAT_EQ(improved->TargetValue(), 100.0f);
    Frame(0.1);
    // 0.1 of 0.2 seconds is half the way, so the value is 50, written between the prefix and the
    // suffix.
    EXPECT_EQ(label->GetText(), "x50%");
    EXPECT_NEAR(icon->Color().a, 0.5f, 1e-4f);
    Frames(2);
    EXPECT_EQ(label->GetText(), "x100%");
    events->Tap({HandleX(1) - 5, 120});
    EXPECT_FLOAT_EQ(improved->TargetValue(), 0.0f);
}

TEST(ImprovedSliderHelpers, LerpIsNotClampedAndChangeAlphaKeepsTheColour) {
    EXPECT_FLOAT_EQ(ImprovedSlider::Lerp(2, 4, 0.5f), 3.0f);
    // A factor above 1 runs past the end: 2 + (4 - 2) * 1.5 = 5.
    EXPECT_FLOAT_EQ(ImprovedSlider::Lerp(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(ImprovedSlider::ChangeAlpha({0.1f, 0.2f, 0.3f, 1}, 0.4f),
              (Engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
