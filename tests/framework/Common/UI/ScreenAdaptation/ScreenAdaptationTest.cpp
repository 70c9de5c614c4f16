// The components that fit screens authored for one reference resolution to the device: the
// field of view from the aspect ratio, the high-ratio corrector, the safe-area components and the
// device profiles that simulate a safe area on the desktop.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/Common/UI/ScreenAdaptation/DeviceProfile.h"
#include "framework/Common/UI/ScreenAdaptation/HighRatioScreenCorrector.h"
#include "framework/Common/UI/ScreenAdaptation/HorizontalFov.h"
#include "framework/Common/UI/ScreenAdaptation/SafeArea.h"

#include <gtest/gtest.h>

namespace {

using namespace Common::UI;

// Gives each test a scene of its own and a clean screen. Engine::Screen is static state shared by
// the whole process, so it is reset on both sides of a test: a resolution or safe area left behind
// would change the results of the next one.
class ScreenAdaptation : public testing::Test {
protected:
    void SetUp() override { Engine::Screen::Reset(); }
    void TearDown() override { Engine::Screen::Reset(); }

    // A canvas with a 1080 × 1920 reference and a world camera of 60°.
    Engine::GameObject& Canvas() {
        Engine::GameObject& canvas = Engine::UI::CreateCanvas(scene, "Canvas");
        // Each call adds a new camera and points `camera` at it, so later checks see the newest
        // canvas's camera and no longer the earlier ones.
        camera = &scene.CreateGameObject("Camera").AddComponent<Engine::Camera>();
        canvas.GetComponent<Engine::UI::Canvas>()->SetWorldCamera(camera);
        return canvas;
    }
    glm::vec2 Reference(const Engine::GameObject& canvas) const {
        return canvas.GetComponent<Engine::UI::CanvasScaler>()->ReferenceResolution();
    }

    Engine::Scene scene{"screen"};
    Engine::Camera* camera = nullptr;
};

TEST_F(ScreenAdaptation, HorizontalFovKeepsTheWidthAndClamps) {
    struct Case {
        int w, h;
        glm::vec2 range;
        float expected;
    };
    // The angle scales with reference aspect over screen aspect. 1080 × 2340 has an aspect of
    // about 0.4615, and 0.5625 / 0.4615 = 1.21875, so 60 becomes 73.125, or 70 with the narrower
    // range. 1280 × 720 gives 60 × 0.3164, about 19, which is raised to 40.
    const Case cases[] = {
        {1080, 1920, {1.0f, 179.0f}, 60.0f},
        {1080, 2340, {1.0f, 179.0f}, 73.125f},
        {1080, 2340, {40.0f, 70.0f}, 70.0f},
        {1280, 720, {40.0f, 70.0f}, 40.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HorizontalFov::FieldOfViewFor(60.0f, 0.5625f, c.range, c.w, c.h), c.expected)
            << c.w << "x" << c.h;

    // The framework's component acts on its first frame, with the screen of that frame.
    Engine::Screen::SetResolution(1080, 2340);
    Engine::GameObject& object = scene.CreateGameObject("Camera");
    auto& cam = object.AddComponent<Engine::Camera>();
    object.AddComponent<HorizontalFov>();
    // The resolution is set before this first update because the component reads the screen then.
    // The result is above 70, so the component's own range does not cut it off.
    scene.Update();
    EXPECT_FLOAT_EQ(cam.FieldOfView(), 73.125f);
}

TEST_F(ScreenAdaptation, HighRatioCorrectorGrowsTheReferenceAndTheFieldOfView) {
    struct Case {
        int w, h;
        glm::vec2 reference;
        float fov;
    };
    // First row: the screen is 2340 / 1920 = 1.21875 times taller than the reference, so the
    // reference height becomes 2340 and the angle 60 × 1.21875 × 0.9 = 65.8125. Second row: 2000 /
    // 1920 × 0.9 = 0.9375, which is below 1, so the angle stays at 60 while the reference still
    // grows.
    const Case cases[] = {
        {1080, 2340, {1080.0f, 2340.0f}, 60.0f * 1.21875f * 0.9f},
        {1080, 2000, {1080.0f, 1999.0f}, 60.0f},  // single precision: just below 2000; k ≤ 1
        {1536, 2048, {1080.0f, 1920.0f}, 60.0f},  // wider than the reference: put back
    };
    // Canvases from earlier rows stay in the scene and are updated too; the checks look at the one
    // just created and its camera.
    for (const Case& c : cases) {
        Engine::Screen::SetResolution(c.w, c.h);
        Engine::GameObject& canvas = Canvas();
        auto& corrector = canvas.AddComponent<HighRatioScreenCorrector>();
        scene.Update();
        EXPECT_EQ(Reference(canvas), c.reference) << c.w << "x" << c.h;
        EXPECT_NEAR(camera->FieldOfView(), c.fov, 1e-3f) << c.w << "x" << c.h;
        EXPECT_EQ(corrector.Correction().AppliedScreenRect(), glm::ivec2(c.w, c.h));
    }

    // An unchanged screen is not handled again: a field of view set since stays.
    Engine::Screen::SetResolution(1080, 2340);
    Canvas().AddComponent<HighRatioScreenCorrector>();
    scene.Update();
    // A value the corrector would not produce itself, so a second run of it would show.
    camera->SetFieldOfView(50.0f);
    scene.Update();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
    // A rotation is.
    Engine::Screen::SetResolution(2340, 1080);
    scene.Update();
    // 2340 × 1080 is wider than the reference, so the correction is undone. The angle returns to
    // the camera's original 60, not to the 50 set by hand.
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
}

TEST_F(ScreenAdaptation, CorrectorBehaviourUsesItsConfigAndCanLeaveTheCamera) {
    Engine::Screen::SetResolution(1080, 2340);
    Engine::GameObject& withCamera = Canvas();
    withCamera.AddComponent<HighRatioScreenCorrectorBehaviour>(HighRatioScreenCorrectorConfig{1.0f});
    // With a factor of 1 the full 73.125 is applied. No scene update comes before this check: the
    // behaviour corrects as soon as it is added, unlike the component in the test above.
    EXPECT_NEAR(camera->FieldOfView(), 60.0f * 1.21875f, 1e-3f);

    Engine::GameObject& ignoring = Canvas();
    // The second argument leaves the camera alone: the reference still grows to 2340, but the new
    // canvas's camera keeps its 60.
    ignoring.AddComponent<HighRatioScreenCorrectorBehaviour>(HighRatioScreenCorrectorConfig{1.0f}, true);
    EXPECT_EQ(Reference(ignoring), glm::vec2(1080.0f, 2340.0f));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
}

TEST_F(ScreenAdaptation, SafeAreaComponentsMoveOrShrinkByTheInsets) {
    // A 2400-pixel screen, reference height 1920: 100 px of notch is 80 units, 50 px of bar 40.
    Engine::Screen::SetResolution(1080, 2400);
    // The rectangle starts at the bottom, so 50 px are lost there and 2400 - 50 - 2250 = 100 px at
    // the top. It is set before the components are added because they apply the insets at that
    // point, without a scene update.
    Engine::Screen::SetSafeArea({0.0f, 50.0f, 1080.0f, 2250.0f});
    Engine::GameObject& canvas = Canvas();
    auto* scaler = canvas.GetComponent<Engine::UI::CanvasScaler>();
    struct Case {
        const char* name;
        glm::vec2 anchored, offsetMin, offsetMax;
    };
    auto element = [&](const char* name) -> Engine::UI::RectTransform& {
        // A 100 × 100 element around its anchor has offsets of -50 and 50, the starting values for
        // the sums below.
        return *Engine::UI::CreateUiElement(canvas, name, {100.0f, 100.0f})
                    .GetComponent<Engine::UI::RectTransform>();
    };
    auto& topAdd = element("TopAdd");
    topAdd.GameObject().AddComponent<SafeAreaTopAdd>(scaler, 10);
    auto& topReduce = element("TopReduce");
    topReduce.GameObject().AddComponent<SafeAreaTopReduce>(scaler);
    auto& bottomAdd = element("BottomAdd");
    bottomAdd.GameObject().AddComponent<SafeAreaBottomAdd>(scaler);
    auto& bottomReduce = element("BottomReduce");
    bottomReduce.GameObject().AddComponent<SafeAreaBottomReduce>(scaler);
    auto& noScaler = element("NoScaler");
    noScaler.GameObject().AddComponent<SafeAreaTopAdd>(nullptr, 10);

    // Moved down by the 80 units of the notch, less the extra 10 passed in: -80 + 10 = -70.
    EXPECT_EQ(topAdd.AnchoredPosition(), glm::vec2(0.0f, -70.0f));
    // Reducing pulls in one edge only: the top goes from 50 to 50 - 80 = -30, while the bottom
    // offset stays at -50.
    EXPECT_EQ(topReduce.OffsetMax(), glm::vec2(50.0f, -30.0f));
    EXPECT_EQ(topReduce.OffsetMin(), glm::vec2(-50.0f, -50.0f));
    EXPECT_EQ(bottomAdd.AnchoredPosition(), glm::vec2(0.0f, 40.0f));
    // The bottom edge rises by 40 units, from -50 to -10, and the top edge stays.
    EXPECT_EQ(bottomReduce.OffsetMin(), glm::vec2(-50.0f, -10.0f));
    EXPECT_EQ(bottomReduce.OffsetMax(), glm::vec2(50.0f, 50.0f));
    // Without a scaler there is no reference height to convert pixels with, so the element stays
    // put and the extra 10 is not applied either.
    EXPECT_EQ(noScaler.AnchoredPosition(), glm::vec2(0.0f));

    // A safe area that is the whole screen changes nothing.
    Engine::Screen::ClearSafeArea();
    for (auto* add : {&element("A"), &element("B")}) {
        // The extra 10 counts only together with an inset; with none, the position remains zero.
        add->GameObject().AddComponent<SafeAreaTopAdd>(scaler, 10);
        add->GameObject().AddComponent<SafeAreaBottomReduce>(scaler);
        EXPECT_EQ(add->AnchoredPosition(), glm::vec2(0.0f));
        EXPECT_EQ(add->OffsetMin(), glm::vec2(-50.0f));
    }
}

TEST(DeviceProfiles, ProfilesGiveScreenAndSafeAreaAndRefuseBadOnes) {
    auto profile = DeviceProfileLoader::FromText(
        R"({"description": "d", "screen": [540, 1170], "safeInsets": {"top": 66, "bottom": 51}})", "p.json",
        "p");
    ASSERT_TRUE(profile) << profile.Error();
    EXPECT_EQ(profile.Value().screen, glm::ivec2(540, 1170));
    // The bottom inset becomes the rectangle's start, and the height is what both insets leave:
    // 1170 - 66 - 51 = 1053.
    EXPECT_EQ(profile.Value().SafeAreaFor({540.0f, 1170.0f}), (Engine::Rect{0.0f, 51.0f, 540.0f, 1053.0f}));
    // A window that got half the size keeps the notch in proportion.
    EXPECT_EQ(profile.Value().SafeAreaFor({270.0f, 585.0f}), (Engine::Rect{0.0f, 26.0f, 270.0f, 526.0f}));

    struct Case {
        const char* text;
        const char* error;
    };
    // Messages name the file, then the member, then the problem. Unknown members are refused, so a
    // misspelt key cannot pass unnoticed. In the last row 500 + 460 equals the full height of 960,
    // so nothing would be left.
    const Case cases[] = {
        {R"({"screen": [540, 960], "safeArea": {}})", "p.json: safeArea: unknown member"},
        {R"({"description": "no screen"})", "p.json: screen: missing"},
        {R"({"screen": [0, 960]})", "p.json: screen: expected whole pixels"},
        {R"({"screen": [540, 960], "safeInsets": {"top": -1}})", "p.json: safeInsets: expected 0 or more"},
        {R"({"screen": [540, 960], "safeInsets": {"top": 500, "bottom": 460}})", "leaves no safe area"},
    };
    for (const Case& c : cases) {
        auto refused = DeviceProfileLoader::FromText(c.text, "p.json", "p");
        ASSERT_FALSE(refused) << c.text;
        // Matched as a part of the message, so a row may give just the piece that matters.
        EXPECT_NE(refused.Error().find(c.error), std::string::npos) << refused.Error();
    }
    // Refused names include relative and absolute paths, a capitalised name, a leading dot and the
    // empty name.
    for (const char* name : {"../application", "/etc/passwd", "Notched", ".hidden", ""})
        EXPECT_FALSE(DeviceProfileLoader::IsValidName(name)) << name;
    EXPECT_FALSE(DeviceProfileLoader::Load("/nonexistent", "../config/application"));
}

}  // namespace
