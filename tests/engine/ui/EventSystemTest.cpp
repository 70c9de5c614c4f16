/*
 * Sends scripted pointer gestures to the fixture's event system and checks which components hear
 * of them, in which order. Most tests follow one pattern: place elements at known canvas
 * rectangles, press, move and release pointer 0, then compare a recorded list of events or a click
 * counter. Together they pin down how a target is chosen, when a press turns into a drag, what
 * suppresses a click, and what remains of a gesture whose target is gone. Positions count from the
 * bottom-left, and a child's position is relative to its parent.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Slider.h"

#include <string>
#include <vector>

namespace {

using namespace Engine::UI;
using Testing::UiFixture;

// Writes down every pointer event it receives.
class Recorder : public Engine::ComponentT<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Without a log the events are kept on the component alone. A shared log is needed to compare
    // the order across several objects; it is not owned and must outlive the last event sent.
    explicit Recorder(std::vector<std::string>* log = nullptr) : _log(log) {}
    void OnPointerDown(Engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Write("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Write("click"); }
    void OnBeginDrag(Engine::PointerEventData&) override { Write("begin"); }
    void OnDrag(Engine::PointerEventData& e) override {
        Write("drag");
        lastDrag = e.Position();
    }
    void OnEndDrag(Engine::PointerEventData&) override { Write("end"); }

    std::vector<std::string> events;
    glm::vec2 lastDrag{0.0f};

private:
    void Write(const std::string& what) {
        events.push_back(what);
        // The shared log gets the object's name as well, giving entries such as "Front:down".
        if (_log != nullptr)
            _log->push_back(GameObject().Name() + ":" + what);
    }
    std::vector<std::string>* _log;
};

using Events = std::vector<std::string>;

class EventSystemTest : public UiFixture {
protected:
    Button& MakeButton(const std::string& name, glm::vec2 position, glm::vec2 size, int* clicks,
                       Engine::GameObject* parent = nullptr) {
        auto& object = ImageElement(name, position, size, parent);
        auto& button = object.AddComponent<Button>();
        // The listener holds the caller's pointer, so the counter must exist for as long as the
        // button can be clicked.
        button.ClickEvent().AddListener([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(EventSystemTest, ADragOnAnElementReachesItsDragHandlers) {
    auto& pad = ImageElement("Pad", {100, 100}, {400, 400});
    auto& recorder = pad.AddComponent<Recorder>();
    events->PointerDown(0, {200, 200});
    events->PointerMove(0, {204, 200});  // under the threshold: no drag yet
    // About 67 units from the press, well past the threshold; this one move yields both "begin"
    // and the first "drag".
    events->PointerMove(0, {260, 230});
    events->PointerMove(0, {700, 900});  // outside the element: the drag goes on
    events->PointerUp(0, {700, 900});
    // There is no "click", and "up" comes before "end".
    EXPECT_EQ(recorder.events, (Events{"down", "begin", "drag", "drag", "up", "end"}));
    // The position is passed on as it is, not clamped to the pad.
    EXPECT_EQ(recorder.lastDrag, glm::vec2(700, 900));
}

TEST_F(EventSystemTest, AHandlerThatMarksThePressAsDraggingGetsDragsWithoutAThreshold) {
    struct Launcher : Engine::ComponentT<Launcher>, IPointerDownHandler, IDragHandler, IEndDragHandler {
        // Sets the dragging state during the press itself, so the next move is delivered as a drag
        // whatever its length.
        void OnPointerDown(Engine::PointerEventData& e) override { e.SetDragging(true); }
        void OnDrag(Engine::PointerEventData&) override { ++drags; }
        void OnEndDrag(Engine::PointerEventData&) override { ++ends; }
        int drags = 0;
        int ends = 0;
    };
    auto& pad = ImageElement("Pad", {0, 0}, {1080, 1920});
    auto& launcher = pad.AddComponent<Launcher>();
    events->PointerDown(0, {500, 500});
    // One unit only; the test above shows that a move of four is not a drag without the mark.
    events->PointerMove(0, {501, 500});
    events->PointerUp(0, {501, 500});
    EXPECT_EQ(launcher.drags, 1);
    EXPECT_EQ(launcher.ends, 1);
}

TEST_F(EventSystemTest, PressAndDragCanBeHandedToAnotherObject) {
    auto& target = ImageElement("Target", {800, 800}, {10, 10});
    auto& delegateRecorder = target.AddComponent<Recorder>();
    // Replaces both targets while the press is being handled, so that the rest of the gesture goes
    // to the receiver although the pointer is never over it.
    struct Delegator : Engine::ComponentT<Delegator>, IPointerDownHandler {
        explicit Delegator(Engine::GameObject* receiver) : to(receiver) {}
        void OnPointerDown(Engine::PointerEventData& e) override {
            e.SetPointerDrag(to);
            e.SetPointerPress(to);
        }
        Engine::GameObject* to;
    };
    ImageElement("Button", {0, 0}, {100, 100}).AddComponent<Delegator>(&target);
    events->PointerDown(0, {50, 50});
    events->PointerMove(0, {90, 50});
    events->PointerUp(0, {90, 50});
    // "down" is absent because the Delegator received it before it handed the press over.
    EXPECT_EQ(delegateRecorder.events, (Events{"begin", "drag", "up", "end"}));
}

TEST_F(EventSystemTest, TheTopmostElementTakesThePress) {
    Events log;
    auto& back = ImageElement("Back", {0, 0}, {500, 500});
    back.AddComponent<Recorder>(&log);
    auto& front = ImageElement("Front", {100, 100}, {100, 100});
    front.AddComponent<Recorder>(&log);
    // A child is drawn after its parent, so it covers it.
    auto& badge = ImageElement("Badge", {20, 20}, {20, 20}, &front);
    badge.AddComponent<Recorder>(&log);
    // An image that does not take hits lets the press through.
    ImageElement("Glass", {0, 0}, {1080, 1920}).GetComponent<Image>()->SetRaycastTarget(false);

    // Front spans 100 to 200, so this point is on Front but off the badge; (300, 300) is on Back
    // alone.
    events->Tap({150, 150});
    events->Tap({125, 125});
    events->Tap({300, 300});
    // Each tap reaches one object only: Badge's events do not also go to its parent Front, nor to
    // Back underneath.
    EXPECT_EQ(log, (Events{"Front:down", "Front:up", "Front:click", "Badge:down", "Badge:up", "Badge:click",
                           "Back:down", "Back:up", "Back:click"}));

    // A canvas with a higher sorting order covers the first one.
    auto& overlay = CreateCanvas(*scene, "Overlay", {1080, 1920});
    overlay.GetComponent<Canvas>()->SetSortingOrder(5);
    // Covers the whole screen, so the point that went to Front before must now stop here.
    ImageElement("Blocker", {0, 0}, {1080, 1920}, &overlay).AddComponent<Recorder>(&log);
    log.clear();
    events->Tap({150, 150});
    EXPECT_EQ(log, (Events{"Blocker:down", "Blocker:up", "Blocker:click"}));
}

TEST_F(EventSystemTest, AButtonClicksOnlyWhenReleasedOverItWhileInteractable) {
    int clicks = 0;
    auto& button = MakeButton("Ok", {100, 100}, {200, 100}, &clicks);
    events->Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    events->PointerDown(0, {150, 150});
    events->PointerUp(0, {900, 900});  // released elsewhere
    EXPECT_EQ(clicks, 1);

    // Three separate blocks follow: the button not interactable, the button disabled, and its
    // canvas group not interactable. Each is undone before the next is tried, so each tap has a
    // single reason to fail, and the count is checked once after all three.
    button.SetInteractable(false);
    events->Tap({150, 150});
    button.SetInteractable(true);
    button.SetEnabled(false);
    events->Tap({150, 150});
    button.SetEnabled(true);
    // The group sits on the canvas object, so its setting has to reach the button from an
    // ancestor.
    canvasObject->AddComponent<CanvasGroup>().SetInteractable(false);
    events->Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    canvasObject->GetComponent<CanvasGroup>()->SetInteractable(true);
    // Shows that the button works again once the last block is lifted, so the unchanged count
    // above was not caused by a broken setup.
    events->Tap({150, 150});
    EXPECT_EQ(clicks, 2);

    events->PointerDown(0, {150, 150});
    // A cancelled press ends without a click even though the pointer is still over the button.
    events->PointerCancel(0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AClickOnAButtonInsideADisabledRaycasterDoesNothing) {
    int clicks = 0;
    MakeButton("Ok", {100, 100}, {200, 100}, &clicks);
    auto* raycaster = canvasObject->GetComponent<GraphicRaycaster>();
    raycaster->SetEnabled(false);
    events->Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    // The hover query must agree with the taps: with the raycaster off, the button is not found
    // there either.
    EXPECT_FALSE(events->IsPointerOverElement({150, 150}));

    raycaster->SetEnabled(true);
    events->Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // A disabled canvas and a group that does not block raycasts take no input either.
    canvas->SetEnabled(false);
    events->Tap({150, 150});
    // Switched back on before the group is tried, so that the second tap can be stopped by the
    // group alone.
    canvas->SetEnabled(true);
    canvasObject->AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    events->Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DraggingAwayFromAButtonCancelsItsClick) {
    int clicks = 0;
    auto& button = MakeButton("Ok", {100, 100}, {800, 800}, &clicks);
    // A scroll-like parent takes the drag.
    auto& recorder = canvasObject->AddComponent<Recorder>();
    (void)button;
    events->PointerDown(0, {150, 150});
    // Both points lie on the button, which spans 100 to 900, so it is the drag and not the place
    // of release that suppresses the click.
    events->PointerMove(0, {300, 150});
    events->PointerUp(0, {300, 150});
    EXPECT_EQ(clicks, 0);
    // The button handles the press, so the canvas records no "down" or "up"; the drag, which the
    // button does not take, goes up to the canvas.
    EXPECT_EQ(recorder.events, (Events{"begin", "drag", "end"}));
}

TEST_F(EventSystemTest, ATargetDestroyedMidGestureIsForgotten) {
    auto& pad = ImageElement("Pad", {0, 0}, {500, 500});
    pad.AddComponent<Recorder>();
    events->PointerDown(0, {100, 100});
    // A move of 100 units starts the drag, so the pad is both press and drag target when it is
    // destroyed.
    events->PointerMove(0, {200, 100});
    ASSERT_NE(events->Pointer(0), nullptr);
    EXPECT_EQ(events->Pointer(0)->PointerDrag(), &pad);
    Engine::Destroy(pad);
    // Destruction is deferred until this flush; the pointer's targets are checked after it.
    scene->FlushDestroyed();
    // The pointer itself survives, since the finger is still down; only its references to the pad
    // are cleared.
    EXPECT_EQ(events->Pointer(0)->PointerDrag(), nullptr);
    EXPECT_EQ(events->Pointer(0)->PointerPress(), nullptr);
    events->PointerMove(0, {300, 100});
    events->PointerUp(0, {300, 100});
    // Releasing drops the pointer's record, even when the gesture no longer has a target.
    EXPECT_EQ(events->Pointer(0), nullptr);
}

TEST_F(EventSystemTest, ASliderFollowsThePressAndTheDrag) {
    auto& root = Element("Slider", {100, 100}, {400, 40});
    auto& slider = root.AddComponent<Slider>();
    auto& area = Engine::UI::CreateUiElement(root, "Fill Area", {}, true);
    auto& fill = Engine::UI::CreateUiElement(area, "Fill", {}, true);
    fill.AddComponent<Image>();
    slider.SetFillRect(fill.GetComponent<RectTransform>());
    root.AddComponent<Image>();  // the track takes the hits
    // Starts outside the slider's range of 0 to 1, so a change event that never came would be
    // noticed.
    float reported = -1.0f;
    slider.ValueChangedEvent().AddListener([&reported](float v) { reported = v; });

    // The track runs from x 100 to 500, so a press at 200 gives (200 - 100) / 400 = 0.25 without
    // any move.
    events->PointerDown(0, {200, 120});
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    EXPECT_NEAR(reported, 0.25f, 1e-4f);
    // The slider shows its value by moving the fill's right anchor, here to a quarter of the area.
    EXPECT_NEAR(fill.GetComponent<RectTransform>()->AnchorMax().x, 0.25f, 1e-4f);
    events->PointerMove(0, {402, 120});  // no threshold for sliders
    // (402 - 100) / 400 = 0.755.
    EXPECT_NEAR(slider.Value(), 0.755f, 1e-3f);
    // Far past the end of the track, where the value stops at the maximum.
    events->PointerMove(0, {900, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    events->PointerUp(0, {900, 120});

    slider.SetWholeNumbers(true);
    // Raised before the values below are set, because 3.4 and 8 lie outside the initial range.
    slider.SetMaxValue(10);
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    slider.SetValueWithoutNotify(8);
    // The value went to 8, but the listener still holds the 3 from the last notifying call.
    EXPECT_FLOAT_EQ(reported, 3.0f);
}

}  // namespace
