/*
 * Checks how rectangles are laid out from anchors, pivot, offsets and size, and how canvas units
 * relate to screen pixels. Layout tests place elements under the fixture's 1080 × 1920 canvas and
 * read back CanvasBounds(), whose origin is the lower-left corner with y pointing up. The later
 * tests change the scaler or the screen resolution and follow points from pixels to canvas units
 * to an element's local space and back.
 */
#include "UiFixture.h"

#include "engine/ui/RectTransformUtility.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using Engine::UI::CanvasScaler;
using Engine::UI::RectTransform;
using Testing::UiFixture;

class RectTransformTest : public UiFixture {
protected:
    // Dereferences without a check, so the object must have a RectTransform, as those made through
    // CreateUiElement here do.
    RectTransform& Rect(Engine::GameObject& object) { return *object.GetComponent<RectTransform>(); }
};

// The size is the parent's size times the anchor span plus sizeDelta, and the pivot sits at its
// anchor point plus anchoredPosition. For the stretched case the width is 1080 - 20 = 1060 and the
// left edge 540 - 530 = 10; for the top-right corner x is 1080 - 10 - 200 = 870.
TEST_F(RectTransformTest, LaysOutAnchorsPivotAndOffsetsInsideTheParent) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Engine::Rect expectedCanvasBounds;
    };
    // The canvas is 1080 × 1920 units.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {870, 1810, 200, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {0, 30, 1080, 80}},
        {"pivot moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {540, 960, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new element for each case keeps the cases independent; the earlier ones stay under the
        // canvas without affecting the result.
        auto& object = Engine::UI::CreateUiElement(*canvasObject, c.name);
        auto& rect = Rect(object);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rect.CanvasBounds(), c.expectedCanvasBounds);
    }
}

// Offsets are measured from the anchors, here the panel's own corners. The child starts at 100 +
// 10 and 200 + 20, and its size is 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240.
TEST_F(RectTransformTest, OffsetsMoveOneCornerAndNestedElementsFollowTheirParent) {
    auto& panel = Element("Panel", {100, 200}, {400, 300});
    auto& child = Engine::UI::CreateUiElement(panel, "Child");
    auto& rect = Rect(child);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-30, -40));
    EXPECT_EQ(rect.CanvasBounds(), (Engine::Rect{110, 220, 360, 240}));

    // Raising the lower edge only shrinks the element from below.
    rect.SetOffsetMin({10, 50});
    EXPECT_EQ(rect.CanvasBounds(), (Engine::Rect{110, 250, 360, 210}));

    // Only the parent moves; the child's bounds must follow without any setter being called on the
    // child.
    Rect(panel).SetAnchoredPosition({0, 0});
    EXPECT_EQ(rect.CanvasBounds(), (Engine::Rect{10, 50, 360, 210}));

    // The anchors still span the 400-unit panel, so a final width of 100 has to be reached through
    // the size delta and not by assigning 100 to it.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rect.GetRect().width, 100.0f);
}

// The pivot is moved to the centre and placed at (550, 550), so the element still covers 500..600.
// Doubling it about that point gives 450..650.
TEST_F(RectTransformTest, ScaleAndRotationOfTheTransformApplyAboutThePivot) {
    auto& object = Element("Spinner", {500, 500}, {100, 100});
    auto& rect = Rect(object);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({550, 550});
    object.Transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(rect.CanvasBounds(), (Engine::Rect{450, 450, 200, 200}));

    // Scale goes back to 1 first; otherwise the 40-unit distance below would read as 20 in local
    // space.
    object.Transform().SetLocalScale({1, 1, 1});
    // Turning by 90° points the element's +x axis up the canvas, so a point 40 units above the
    // pivot reads back as local (40, 0).
    object.Transform().SetLocalEulerAngles({0, 0, 90});
    glm::vec2 local;
    // The output vector is uninitialised, so the test stops here if the conversion fails.
    ASSERT_TRUE(rect.CanvasToLocal({550, 590}, local));
    // 40 units above the pivot on screen is 40 units along -x of the element turned by 90°.
    EXPECT_NEAR(local.x, 40.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);

    // A zero scale flattens the element and has no inverse, so the conversion must report failure
    // instead of dividing by zero.
    object.Transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rect.CanvasToLocal({550, 550}, local));
}

// Match 0 uses the width ratio and match 1 the height ratio. In between they blend as powers:
// ratios 2 and 1 at 0.5 give √2, where a plain average would give 1.5. A reference width of zero
// must still yield a usable factor of 1.
TEST_F(RectTransformTest, ScalerMapsTheReferenceResolutionOntoTheScreen) {
    struct Case {
        glm::vec2 screen;
        glm::vec2 reference;
        float match;
        float expectedScale;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, {1080, 1920}, 0.0f, 0.5f},
        {{1080, 2340}, {1080, 1920}, 0.0f, 1.0f},
        {{1080, 2340}, {1080, 1920}, 1.0f, 2340.0f / 1920.0f},
        {{2000, 1000}, {1000, 1000}, 0.5f, std::sqrt(2.0f)},
        {{800, 600}, {0, 600}, 0.0f, 1.0f},
    };
    auto* scaler = canvasObject->GetComponent<CanvasScaler>();
    for (const auto& c : cases) {
        scaler->SetReferenceResolution(c.reference);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen), c.expectedScale, 1e-4f);
    }
    // In this mode the fixed factor wins, although the unusable reference size of the last case is
    // still set.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(3.0f);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({100, 100}), 3.0f);
}

// Halving the screen halves the scale factor, so the canvas keeps its size in units. The canvas
// must notice the new resolution by itself, as no update is called.
TEST_F(RectTransformTest, CanvasCoversTheScreenInReferenceUnits) {
    Engine::Screen::SetResolution(540, 960);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->Size(), glm::vec2(1080, 1920));
    auto& button = Element("Button", {100, 100}, {200, 100});
    // (100..300, 100..200) in units is (50..150, 50..100) in pixels.
    EXPECT_TRUE(Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(Rect(button), {60, 60}));
    // Pixel x = 160 is 320 units, past the button's right edge at 300.
    EXPECT_FALSE(Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(Rect(button), {160, 60}));
    glm::vec2 local;
    // Pixel (100, 75) is (200, 150) in units, and subtracting the button's corner at (100, 100)
    // gives (100, 50). The last check takes the same point back to pixels.
    ASSERT_TRUE(Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(Rect(button), {100, 75},
                                                                                     nullptr, local));
    EXPECT_EQ(local, glm::vec2(100, 50));
    EXPECT_EQ(Engine::UI::RectTransformUtility::LocalPointToScreenPoint(Rect(button), {100, 50}),
              glm::vec2(100, 75));
}

}  // namespace
