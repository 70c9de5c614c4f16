#include "game/Launcher/EventLauncherController.h"
#include "game/Launcher/LaunchData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::Screen;

// The game screen as the event system sees it: a 1600 x 1200 screen with a canvas over it, a
// full-screen transparent image carrying the launcher (default reference resolution 800 x 600:
// half a unit per pixel) and, drawn after it, a button in the top-right corner.
class LauncherRouting : public testing::Test {
protected:
    LauncherRouting() {
        Engine::Time::Reset();
        Screen::SetResolution(1600, 1200);
        canvas = &Engine::UI::CreateCanvas(scene, "Canvas", {1600.0f, 1200.0f});
        Engine::GameObject& pad = Engine::UI::CreateUiElement(*canvas, "Pad", {0.0f, 0.0f}, true);
        pad.AddComponent<Engine::UI::Image>().SetColor({0, 0, 0, 0});
        launcher = &pad.AddComponent<EventLauncherController>();
        launcher->AddListener([this](const LaunchData& data) { records.push_back(data); });

        Engine::GameObject& buttonObject = Engine::UI::CreateUiElement(*canvas, "Button", {200.0f, 100.0f});
        auto* rect = buttonObject.GetComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({1.0f, 1.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});  // pixels 1400..1600 across, 1100..1200 up
        buttonObject.AddComponent<Engine::UI::Image>();
        button = &buttonObject.AddComponent<Engine::UI::Button>();
        button->ClickEvent().AddListener([this] { ++clicks; });
    }
    ~LauncherRouting() override {
        events.reset();
        Screen::Reset();
    }

    Engine::Scene scene{"launcher routing"};
    Engine::GameObject* canvas = nullptr;
    EventLauncherController* launcher = nullptr;
    Engine::UI::Button* button = nullptr;
    std::unique_ptr<Engine::UI::EventSystem> events = std::make_unique<Engine::UI::EventSystem>();
    std::vector<LaunchData> records;
    int clicks = 0;
};

TEST_F(LauncherRouting, ADragOnTheScreenReachesTheLauncherInReferenceUnits) {
    events->PointerDown(0, {800, 600});
    ASSERT_EQ(records.size(), 1u) << "the press alone starts the drag";
    events->PointerMove(0, {802, 600});  // under the drag threshold: sent anyway
    events->PointerMove(0, {800, 400});
    events->PointerMove(0, {1500, 1150});  // over the button: the drag stays the launcher's
    events->PointerUp(0, {100, 100});

    ASSERT_EQ(records.size(), 5u);
    const LaunchData& start = records[0];
    EXPECT_TRUE(start.IsStart());
    EXPECT_FALSE(start.IsEnd());
    EXPECT_EQ(start.StartPosition(), glm::vec2(400, 300));
    EXPECT_EQ(start.ScreeenStartPosition(), glm::vec2(800, 600));
    EXPECT_EQ(start.CurrentPosition(), glm::vec2(800, 600));

    const glm::vec2 drags[] = {{401, 300}, {400, 200}, {750, 575}};
    for (int i = 0; i < 3; ++i) {
        const LaunchData& drag = records[1 + i];
        EXPECT_FALSE(drag.IsStart() || drag.IsEnd()) << i;
        EXPECT_EQ(drag.StartPosition(), glm::vec2(400, 300)) << i;
        EXPECT_EQ(drag.CurrentPosition(), drags[i]) << i;
    }

    const LaunchData& end = records[4];
    EXPECT_TRUE(end.IsEnd());
    EXPECT_FALSE(end.IsStart());
    EXPECT_EQ(end.CurrentPosition(), glm::vec2(750, 575)) << "the release point is not used";
    EXPECT_FALSE(launcher->IsDragging());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(LauncherRouting, APressAndReleaseWithoutMovingSendsAStartAndAnEnd) {
    events->Tap({300, 200});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].IsStart());
    EXPECT_TRUE(records[1].IsEnd());
    EXPECT_EQ(records[1].CurrentPosition(), glm::vec2(150, 100));
}

TEST_F(LauncherRouting, AButtonOnTopTakesThePressAndItsDragInstead) {
    events->PointerDown(0, {1500, 1150});
    EXPECT_TRUE(button->IsPressed());
    events->PointerMove(0, {1450, 1120});
    events->PointerMove(0, {800, 600});  // dragging off the button does not hand it to the launcher
    events->PointerUp(0, {800, 600});
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(clicks, 0) << "released away from the button";

    events->Tap({1500, 1150});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(records.empty());

    // Next to the button the screen is the launcher's again.
    events->Tap({1350, 1150});
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(LauncherRouting, WhileDisabledTheLauncherSendsNothingAndTheTouchIsNotDragged) {
    launcher->SetDragEnabled(false);
    events->PointerDown(0, {800, 600});
    ASSERT_NE(events->Pointer(0), nullptr);
    EXPECT_FALSE(events->Pointer(0)->Dragging());
    events->PointerMove(0, {800, 300});  // past the threshold: a begin-drag, refused again
    events->PointerMove(0, {800, 200});
    events->PointerUp(0, {800, 200});
    EXPECT_TRUE(records.empty());

    launcher->SetDragEnabled(true);
    events->Tap({800, 600});
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(LauncherRouting, ASafeZoneRefusesAPressOutsideItThroughTheEventSystemToo) {
    // A second launcher on its own full-screen element, with only the bottom half as safe zone;
    // the first one is switched off so that only the new one is hit (the button lies elsewhere).
    launcher->GameObject().SetActive(false);
    LauncherSettings settings;
    settings.safeZone = {0.0f, 0.0f, 1.0f, 0.5f};
    Engine::GameObject& pad = Engine::UI::CreateUiElement(*canvas, "Half pad", {0.0f, 0.0f}, true);
    pad.AddComponent<Engine::UI::Image>().SetColor({0, 0, 0, 0});
    auto& half = pad.AddComponent<EventLauncherController>(settings);
    half.AddListener([this](const LaunchData& data) { records.push_back(data); });

    events->PointerDown(0, {800, 900});
    events->PointerMove(0, {800, 500});
    events->PointerUp(0, {800, 500});
    EXPECT_TRUE(records.empty());

    events->PointerDown(0, {800, 500});
    events->PointerMove(0, {800, 900});
    events->PointerUp(0, {800, 900});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].CurrentPosition(), glm::vec2(400, 450));
}

}  // namespace
