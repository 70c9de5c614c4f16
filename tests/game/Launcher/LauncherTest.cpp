/*
 * Calls the launcher's pointer handlers directly, without an event system, and checks the records
 * that reach its listeners. An accepted press or begin-drag sends a start record, each drag sends
 * a position scaled to reference units, and the end of the drag sends a closing record. The
 * launcher keeps the drag state between these calls, so a drag or an end counts only after an
 * accepted start. Further tests cover refused presses, delegated presses, the removal of listeners
 * and the text form of a record.
 */
#include "game/Launcher/EventLauncherController.h"
#include "game/Launcher/LaunchData.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/PointerEventData.h"
#include "engine/render/Screen.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

namespace {

using Engine::PointerEventData;
using Engine::Screen;

// A launcher on a 1600 x 1200 screen (default reference resolution 800 x 600: half a unit per
// pixel), recording every record it sends.
class Launcher : public testing::Test {
protected:
    // The resolution is static state shared by the whole process, so the destructor resets it for
    // the tests that follow.
    Launcher() { Screen::SetResolution(1600, 1200); }
    ~Launcher() override { Screen::Reset(); }

    // The recording listener is added before the launcher is returned, so even the first press
    // lands in records. Listeners that a test adds itself come on top of it.
    EventLauncherController& Make(const LauncherSettings& settings = {}) {
        auto& launcher = object.AddComponent<EventLauncherController>(settings);
        launcher.AddListener([this](const LaunchData& data) { records.push_back(data); });
        return launcher;
    }

    // The event carries the fixture's camera, which the launcher passes on in its start record.
    PointerEventData Touch(float x, float y) { return PointerEventData({x, y}, &camera); }

    // Must stay above camera and object: members are initialised in the order of declaration, and
    // both are created from the scene.
    Engine::Scene scene;
    Engine::Camera& camera = scene.CreateGameObject("camera").AddComponent<Engine::Camera>();
    Engine::GameObject& object = scene.CreateGameObject("launcher");
    std::vector<LaunchData> records;
};

TEST_F(Launcher, ADragOfTwoHundredPixelsMeasuresOneHundredReferenceUnits) {
    EventLauncherController& launcher = Make();
    // 800 / 1600 and 600 / 1200 both give 0.5.
    EXPECT_EQ(launcher.ScaleFactor(), glm::vec2(0.5f, 0.5f));

    PointerEventData touch = Touch(800, 600);
    launcher.OnPointerDown(touch);
    EXPECT_TRUE(touch.Dragging());
    // The touch moves 200 pixels down, so y goes from 600 to 400 in pixels and from 300 to 200 in
    // reference units.
    touch.MoveTo({800, 400});
    launcher.OnDrag(touch);
    launcher.OnEndDrag(touch);

    ASSERT_EQ(records.size(), 3u);
    const LaunchData& start = records[0];
    EXPECT_TRUE(start.IsStart());
    EXPECT_FALSE(start.IsEnd());
    EXPECT_EQ(start.StartPosition(), glm::vec2(400, 300));
    EXPECT_EQ(start.ScreeenStartPosition(), glm::vec2(800, 600));
    EXPECT_EQ(start.CurrentPosition(), glm::vec2(800, 600));  // the press point, in pixels
    EXPECT_EQ(start.Camera(), &camera);

    const LaunchData& drag = records[1];
    EXPECT_FALSE(drag.IsStart() || drag.IsEnd());
    EXPECT_EQ(drag.StartPosition(), glm::vec2(400, 300));
    EXPECT_EQ(drag.CurrentPosition(), glm::vec2(400, 200));
    EXPECT_FLOAT_EQ(glm::length(drag.StartPosition() - drag.CurrentPosition()), 100.0f);

    EXPECT_TRUE(records[2].IsEnd());
    EXPECT_FALSE(records[2].IsStart());
}

TEST_F(Launcher, TheEndRecordRepeatsTheLastDragPosition) {
    EventLauncherController& launcher = Make();
    PointerEventData touch = Touch(100, 100);
    // A begin-drag opens a drag just as a press does, so the drag and the end that follow are
    // sent.
    launcher.OnBeginDrag(touch);
    touch.MoveTo({300, 500});
    launcher.OnDrag(touch);
    touch.MoveTo({900, 900});  // the finger moves on before lifting, with no drag event
    launcher.OnEndDrag(touch);

    ASSERT_EQ(records.size(), 3u);
    // 300 and 500 halved. The lifting point at 900, 900 would have given 450, 450.
    EXPECT_EQ(records[2].CurrentPosition(), glm::vec2(150, 250));
    EXPECT_EQ(records[2].StartPosition(), glm::vec2(50, 50));
    EXPECT_EQ(launcher.LastPosition(), glm::vec2(150, 250));
}

TEST_F(Launcher, WhileDisabledAPressIsMarkedNotDraggingAndNothingIsSent) {
    LauncherSettings settings;
    settings.dragEnabled = false;
    EventLauncherController& launcher = Make(settings);
    PointerEventData touch = Touch(800, 600);
    // Set beforehand, so that the check after the press shows that the launcher cleared the flag
    // itself.
    touch.SetDragging(true);
    launcher.OnPointerDown(touch);
    EXPECT_FALSE(touch.Dragging());
    launcher.OnDrag(touch);
    launcher.OnEndDrag(touch);
    EXPECT_TRUE(records.empty());

    // Once dragging is allowed again, a new press of the same touch is accepted and sets the flag
    // back.
    launcher.SetDragEnabled(true);
    launcher.OnPointerDown(touch);
    EXPECT_TRUE(touch.Dragging());
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(Launcher, APressOutsideTheSafeZoneSendsNothingAndKeepsTheLastDrag) {
    LauncherSettings settings;
    settings.safeZone = {0.0f, 0.0f, 1.0f, 0.5f};  // the bottom half of the screen
    EventLauncherController& launcher = Make(settings);

    PointerEventData accepted = Touch(400, 200);
    launcher.OnPointerDown(accepted);
    accepted.MoveTo({400, 100});
    launcher.OnDrag(accepted);
    launcher.OnEndDrag(accepted);
    ASSERT_EQ(records.size(), 3u);
    records.clear();

    // The zone ends at 1200 x 0.5 = 600 pixels up, so a press at 1000 lies outside it.
    PointerEventData refused = Touch(400, 1000);
    launcher.OnPointerDown(refused);
    EXPECT_TRUE(refused.Dragging());  // the touch is still the launcher's to drag
    EXPECT_FALSE(launcher.IsDragging());
    // These are 400, 200 and 400, 100 halved, both left from the accepted drag. A refused press
    // must not overwrite either of them.
    EXPECT_EQ(launcher.StartPosition(), glm::vec2(200, 100));
    EXPECT_EQ(launcher.LastPosition(), glm::vec2(200, 50));
    // Its drag and release would aim from the earlier drag's start: they are not sent either.
    refused.MoveTo({400, 700});
    launcher.OnDrag(refused);
    launcher.OnEndDrag(refused);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(launcher.LastPosition(), glm::vec2(200, 50));
}

TEST_F(Launcher, TheSafeZoneEdgesFollowTheScreen) {
    LauncherSettings settings;
    settings.safeZone = {0.25f, 0.0f, 0.5f, 1.0f};  // pixels 400..1200 across
    EventLauncherController& launcher = Make(settings);
    struct Case {
        float x;
        bool starts;
    };
    // The left edge is 0.25 x 1600 = 400, and a width of 0.5 x 1600 = 800 puts the right edge at
    // 1200. The left edge belongs to the zone and the right edge does not.
    for (const Case c :
         {Case{399.0f, false}, Case{400.0f, true}, Case{1199.5f, true}, Case{1200.0f, false}}) {
        records.clear();
        PointerEventData touch = Touch(c.x, 10);
        launcher.OnPointerDown(touch);
        EXPECT_EQ(records.size(), c.starts ? 1u : 0u) << c.x;
    }
}

TEST_F(Launcher, ADelegatedPressMakesTheLauncherTheTargetAndStartsADrag) {
    EventLauncherController& launcher = Make();
    Testing::LogCapture log;
    PointerEventData touch = Touch(20, 40);
    launcher.OnDelegateStart(touch);
    // A delegated press did not arrive through the launcher's own press handler, so the launcher
    // has to enter its object as the target of both the drag and the press.
    EXPECT_EQ(touch.PointerDrag(), &object);
    EXPECT_EQ(touch.PointerPress(), &object);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].IsStart());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Information);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the event's text open.
    EXPECT_EQ(log.Lines()[0].text.rfind("OnDelegateStart PointerEventData(", 0), 0u) << log.Lines()[0].text;

    // Not a pointer event: logged, nothing else.
    Engine::BaseEventData other;
    launcher.OnDelegateStart(other);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "OnDelegateStart BaseEventData"));
    EXPECT_EQ(records.size(), 1u);

    // While disabled, the launcher must not claim the touch either, so the drag target stays null.
    launcher.SetDragEnabled(false);
    PointerEventData late = Touch(20, 40);
    launcher.OnDelegateStart(late);
    EXPECT_EQ(late.PointerDrag(), nullptr);
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(Launcher, EveryListenerGetsEachRecordUntilRemoved) {
    EventLauncherController& launcher = Make();
    int second = 0;
    // The id stands for this listener alone; removing it leaves the recorder added by Make in
    // place.
    const int id = launcher.AddListener([&](const LaunchData&) { ++second; });
    PointerEventData touch = Touch(10, 10);
    launcher.OnPointerDown(touch);
    launcher.RemoveListener(id);
    launcher.OnDrag(touch);
    // The recorder got the start and the drag. The second listener was removed between the two and
    // got only the start.
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(second, 1);

    launcher.RemoveAllListeners();
    launcher.OnEndDrag(touch);  // no listener: nothing happens
    EXPECT_EQ(records.size(), 2u);
}

TEST(LaunchDataText, PrintsPositionsWithTwoDecimalsAndAPointInAnyLocale) {
    // The float nearest to 12.345 lies slightly above it, so two decimals give -12.35, while 0.004
    // becomes 0.00. The second argument, the start in screen pixels, does not appear in the text.
    const LaunchData data({400, 300.5f}, {800, 601}, {-12.345f, 0.004f}, nullptr, false, true);
    const char* expected =
        "StartPosition: (400.00, 300.50), CurrentPosition: (-12.35, 0.00), IsEnd: false, IsStart: true";
    EXPECT_EQ(data.ToString(), expected);

    // A locale with a decimal comma, if the system has one, changes nothing.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means that the locale is not installed and nothing was changed, so the check
    // is skipped. The former name was copied into a string, because a later setlocale call may
    // overwrite the text it returned.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(data.ToString(), expected);
        // The locale belongs to the whole process, so it is put back before other tests run.
        std::setlocale(LC_NUMERIC, previous.c_str());
    }
}

}  // namespace
