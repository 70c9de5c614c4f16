/*
 * Exercises the view manager in a built scene: startup, switches, lookups by id, input blocking,
 * screen capture and the fade that uses it. A typical test adds its views, builds with the startup
 * id and takes a step, because the startup view is shown in the first frame and not at creation.
 * After that a switch takes effect during the call, while a capture stays pending until the next
 * step. Changes are read from a recorder, and textures, camera targets and quads from a backend
 * that keeps track of them.
 */
#include "ViewSceneFixture.h"

#include "engine/core/LayerMask.h"
#include "framework/ViewManager/ICurrentViewAccessStream.h"
#include "framework/ViewManager/ViewConstants.h"

#include <gmock/gmock.h>

namespace {

using Testing::Change;
using ViewManager::Action;

class ViewManagerTest : public Testing::ViewSceneFixture {};

TEST_F(ViewManagerTest, StartupShowsTheStartupViewWithIgnoreAndNoCapture) {
    for (int i = 0; i < 3; ++i)
        AddView();
    Build(2);
    // At creation every canvas is on; nothing is switched before the first frame.
    EXPECT_EQ(ShownViews(), 3);
    EXPECT_TRUE(Changes().empty());

    Step();
    // A change reads view in, view out, action. At startup the view out is 0 although no view was
    // left.
    EXPECT_EQ(Changes(), (std::vector{Change(2, 0, "Ignore")}));
    EXPECT_EQ(manager->CurrentView(), 2);
    EXPECT_TRUE(views[2].Shown());
    EXPECT_TRUE(views[0].Hidden());
    EXPECT_TRUE(views[1].Hidden());
    EXPECT_TRUE(backend.renderTextures.empty());
    // Startup leaves no old screen behind, so there is neither a texture nor a handle to one.
    EXPECT_FALSE(manager->GetPreviousRenderedTexture());
}

TEST_F(ViewManagerTest, EverySpellingOfASwitchCarriesItsActionText) {
    for (int i = 0; i < 4; ++i)
        AddView();
    Build(0);
    Step();
    struct Case {
        const char* name;
        std::function<void()> go;
        int shown;
        const char* action;
    };
    // The order matters: starting from view 0, every case goes to a view other than the one left
    // by the case before, so each is a real switch.
    const Case cases[] = {
        {"index", [&] { manager->GoToView(1); }, 1, ""},
        {"index and member", [&] { manager->GoToView(2, Action::Auto); }, 2, "Auto"},
        {"index and text", [&] { manager->GoToView(3, std::string("Custom")); }, 3, "Custom"},
        {"index and literal", [&] { manager->GoToView(1, "Literal"); }, 1, "Literal"},
        {"canvas", [&] { manager->GoToView(views[0].canvas, Action::Click); }, 0, "Click"},
        {"behaviour", [&] { manager->GoToView(views[2].behaviour, Action::Start); }, 2, "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = manager->CurrentView();
        // Drops the changes of earlier cases, so the comparison below sees this switch alone.
        changes.recorder->Clear();
        c.go();
        EXPECT_EQ(Changes(), (std::vector{Change(c.shown, before, c.action)}));
        EXPECT_EQ(ShownViews(), 1);
        EXPECT_TRUE(views[c.shown].Shown());
    }
}

TEST_F(ViewManagerTest, AnUnknownTargetKeepsTheCurrentViewAndStillReportsTheSwitch) {
    AddView();
    AddView();
    Build(1);
    Step();
    changes.recorder->Clear();
    manager->GoToView(7, Action::Click, false);
    EXPECT_EQ(manager->CurrentView(), 1);
    EXPECT_TRUE(views[1].Shown());
    // Listeners see a switch from view 1 to itself, so they must not assume that the two ids of a
    // change differ.
    EXPECT_EQ(Changes(), (std::vector{Change(1, 1, "Click")}));
}

TEST_F(ViewManagerTest, LookupsFallBackToAnEmptyViewAndMinusOne) {
    AddView();
    AddView({.behaviour = false});
    Build(0);
    EXPECT_EQ(manager->GetView(5), ViewManager::View{});
    EXPECT_EQ(manager->GetView(-1), ViewManager::View{});
    // A view without a behaviour is still found by its index.
    EXPECT_EQ(manager->GetView(1).canvas, views[1].canvas);
    EXPECT_EQ(manager->GetViewIndex(views[0].behaviour), 0);
    // View 1 has a null behaviour in its entry, and a null argument must not be taken for a match
    // with it.
    EXPECT_EQ(manager->GetViewIndex(nullptr), -1);
    auto& stranger = scene->CreateGameObject("Stranger").AddComponent<ViewManager::ViewBehaviour>();
    EXPECT_EQ(manager->GetViewIndex(&stranger), -1);
    EXPECT_EQ(stranger.ViewId(), -1);
}

// A view's id need not be its place: changes, lookups, input and the per-view streams use the id.
TEST_F(ViewManagerTest, ViewsAreKnownByTheirIdsWhateverTheirPlace) {
    AddView();
    AddView();
    AddView();
    // The ids are given in the order the views were added, and the startup argument is an id too,
    // so 98 means the third view.
    Build(98, true, {10, 5, 98});
    auto entered = Testing::Record(viewContainers[1]->Resolve<ViewManager::ICurrentViewAccessStream>());
    Step();
    // The view out is 0 here as well, though no view has that id.
    EXPECT_EQ(Changes(), (std::vector{Change(98, 0, "Ignore")}));
    EXPECT_TRUE(views[2].Shown());

    manager->AskShowView(5, Action::Auto);
    EXPECT_EQ(manager->CurrentView(), 5);
    EXPECT_TRUE(views[1].Shown());
    EXPECT_EQ(Changes().back(), Change(5, 98, "Auto"));
    // Recording began before the first step, yet the startup change into 98 is absent: this stream
    // carries only entries into its own view.
    EXPECT_EQ(entered.Values(), (std::vector{Change(5, 98, "Auto")}));
    EXPECT_EQ(manager->GetViewIndex(views[1].behaviour), 5);
    EXPECT_EQ(views[0].behaviour->ViewId(), 10);
    EXPECT_EQ(manager->GetView(98).canvas, views[2].canvas);
    EXPECT_EQ(manager->GetView(1), ViewManager::View{});  // a place is not an id

    manager->SetRaycastEnabled(false);
    manager->SetRaycastEnabled(true);
    // Unblocking has to find the shown view by id 5, although it sits at index 1.
    EXPECT_TRUE(views[1].raycaster->Enabled());
    EXPECT_FALSE(views[0].raycaster->Enabled());
    EXPECT_FALSE(views[2].raycaster->Enabled());
}

TEST_F(ViewManagerTest, AskShowViewGoesThroughTheBehaviourOrFallsBackWithAWarning) {
    AddView();
    AddView({.behaviour = false});
    AddView({.captureImage = true});
    Build(0);
    Step();

    // No behaviour: a direct switch, with capture.
    manager->AskShowView(1, Action::Auto);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "AskForView need a behaviour, calling fallback"));
    EXPECT_TRUE(views[1].Shown());
    // The new texture is the evidence that the fallback asked for a capture.
    EXPECT_EQ(backend.renderTextures.size(), 1u);
    EXPECT_EQ(Changes().back(), Change(1, 0, "Auto"));

    // A behaviour without a capture image asks for no capture.
    Step();
    // The step above ended the pending capture, so its clean-up cannot be counted below. Clearing
    // the log drops the fallback's warning, so the final count covers only views that have a
    // behaviour.
    log.Clear();
    const int targetCalls = backend.targetCalls;
    manager->AskShowView(0, Action::Click);
    // An unchanged number of target calls means no camera was redirected, not even briefly.
    EXPECT_EQ(backend.targetCalls, targetCalls);
    EXPECT_FALSE(manager->IsCapturePending());
    // A behaviour with one captures the old screen.
    manager->AskShowView(2, Action::Click);
    // View 0 was on screen before this call, so it is its camera that draws into the texture.
    EXPECT_EQ(backend.TargetOf(views[0].camera), manager->GetPreviousRenderedTexture());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(ViewManagerTest, BlockingInputTurnsOffEveryViewsRaycastersUntilTheNextSwitch) {
    AddView();
    AddView({.behaviour = false});
    AddView();
    Build(0);
    Step();
    auto enabled = Testing::Record(root->Resolve<Android::INativeBackClickEnableStream>());

    manager->SetRaycastEnabled(false);
    for (const auto& view : views)
        EXPECT_FALSE(view.raycaster->Enabled());
    // The repeated block is deliberate: it must do no harm here and is still published, as the
    // recorded values show.
    manager->SetRaycastEnabled(false);
    manager->GoToView(2, Action::Click, false);
    EXPECT_TRUE(views[2].raycaster->Enabled());
    EXPECT_FALSE(views[0].raycaster->Enabled());
    EXPECT_FALSE(views[1].raycaster->Enabled());
    // The first value is the state replayed on subscribing, followed by the two blocks. The switch
    // publishes nothing, although it turned the raycasters of view 2 back on.
    EXPECT_EQ(enabled.Values(), (std::vector{true, false, false}));
}

TEST_F(ViewManagerTest, UnblockingInputGivesItBackToTheShownViewOnly) {
    AddView();
    AddView({.behaviour = false});
    AddView();
    Build(0);
    Step();
    // With a behaviour and without one (the canvas's raycaster), shown first, in the middle, last.
    for (const int shown : {1, 2, 0}) {
        SCOPED_TRACE(shown);
        // Blocking comes after the switch, since a switch in between would enable the shown view
        // by itself and hide a fault in unblocking.
        manager->GoToView(shown, Action::Click, false);
        manager->SetRaycastEnabled(false);
        manager->SetRaycastEnabled(true);
        for (int i = 0; i < static_cast<int>(views.size()); ++i)
            EXPECT_EQ(views[i].raycaster->Enabled(), i == shown) << "view " << i;
    }
    // Unblocking twice in a row, or without blocking first, wakes no hidden view either.
    manager->SetRaycastEnabled(true);
    // The loop ended on view 0, so 1 and 2 are the hidden ones.
    EXPECT_FALSE(views[1].raycaster->Enabled());
    EXPECT_FALSE(views[2].raycaster->Enabled());
    // The next switch still hands input to the view it shows.
    manager->SetRaycastEnabled(false);
    manager->GoToView(1, Action::Click, false);
    EXPECT_TRUE(views[1].raycaster->Enabled());
    EXPECT_FALSE(views[0].raycaster->Enabled());
}

TEST_F(ViewManagerTest, ACaptureRedirectsTheOldCameraForOneFrameWithoutTheUncapturedLayer) {
    AddView();
    AddView();
    Build(0);
    Step();
    Engine::Camera* old = views[0].camera;
    // The cameras start with the full mask; the capture takes a layer out of it for one frame and
    // must restore exactly this value.
    const Engine::LayerMask mask = Engine::LayerMask::Everything();

    // The third argument asks for a capture, the fourth for leaving the uncaptured layer out of
    // it.
    manager->GoToView(1, Action::Click, true, true);
    ASSERT_EQ(backend.renderTextures.size(), 1u);
    EXPECT_EQ(backend.renderTextures[0], glm::ivec2(Engine::Screen::Width(), Engine::Screen::Height()));
    EXPECT_EQ(backend.TargetOf(old), manager->GetPreviousRenderedTexture());
    EXPECT_FALSE(old->CullingMask().Contains(ViewManager::ViewManager::UncapturedLayer));
    // The old camera draws its picture into the texture in this frame's render.
    EXPECT_TRUE(old->Enabled());
    // The old view is hidden by its canvas alone for now; its camera has to stay on for one more
    // frame.
    EXPECT_FALSE(views[0].canvas->Enabled());
    EXPECT_TRUE(manager->IsCapturePending());

    Step();
    // The frame has been drawn, so the camera gives up the texture, gets its mask back and is
    // switched off.
    EXPECT_FALSE(backend.TargetOf(old));
    EXPECT_EQ(old->CullingMask(), mask);
    EXPECT_FALSE(old->Enabled());
    EXPECT_TRUE(views[1].camera->Enabled());
    EXPECT_FALSE(manager->IsCapturePending());
    // The handle outlives the pending state, because the new view may go on showing the picture.
    EXPECT_TRUE(manager->GetPreviousRenderedTexture());

    // Without the filter the mask stays whole; the same texture is drawn over again.
    manager->GoToView(0, Action::Click, true, false);
    EXPECT_EQ(views[1].camera->CullingMask(), mask);
    EXPECT_EQ(backend.renderTextures.size(), 1u);
    // A second capture in the same frame first sends the pending camera back.
    manager->GoToView(1, Action::Click, true, true);
    // View 1 was the pending camera and is now the shown view. Still aimed at the texture, it
    // would draw nothing to the screen.
    EXPECT_FALSE(views[1].camera->Enabled() && backend.TargetOf(views[1].camera));
    EXPECT_EQ(backend.TargetOf(views[0].camera), manager->GetPreviousRenderedTexture());
    EXPECT_TRUE(views[1].camera->Enabled());  // the view now shown
}

TEST_F(ViewManagerTest, ANewScreenSizeGetsANewCaptureTexture) {
    AddView();
    AddView();
    Build(0);
    Step();
    manager->TakeScreenCapture(0);
    Step();
    // The first capture was completed by the step, so the size changes between two captures and
    // not during one.
    Engine::Screen::SetResolution(400, 300);
    manager->TakeScreenCapture(0);
    ASSERT_EQ(backend.renderTextures.size(), 2u);
    EXPECT_EQ(backend.renderTextures[1], glm::ivec2(400, 300));
    // The getter has to follow the new texture, here the second one made, instead of holding on to
    // the first.
    EXPECT_EQ(manager->GetPreviousRenderedTexture(), Engine::TextureHandle{2});
}

TEST_F(ViewManagerTest, WithoutABackendNothingIsCapturedAndNothingFades) {
    AddView();
    AddView({.captureImage = true});
    Build(0, false);
    Step();
    // A grey that a fade would overwrite at once, since a fade begins by setting the image to
    // white.
    views[1].capture->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    manager->GoToView(1, Action::Click, true);
    EXPECT_FALSE(manager->GetPreviousRenderedTexture());
    EXPECT_FALSE(views[1].behaviour->IsFading());
    EXPECT_EQ(views[1].capture->Color(), (Engine::Color{0.2f, 0.2f, 0.2f, 1.0f}));
    // With no capture to draw, the old camera is switched off right away instead of a frame later.
    EXPECT_FALSE(views[0].camera->Enabled());
}

TEST_F(ViewManagerTest, TheShownViewCrossFadesFromTheCaptureInUnscaledTime) {
    AddView();
    AddView({.captureImage = true,
             .settings = {.colorTo = Engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, .duration = 1.0f}});
    Build(0);
    Step();
    // Slows scaled time to a quarter, so a fade that used it would be far behind in the checks
    // below.
    Engine::Time::SetTimeScale(0.25f);

    views[1].behaviour->AskShowView(Action::Click);
    const auto capture = manager->GetPreviousRenderedTexture();
    ASSERT_TRUE(capture);
    EXPECT_EQ(views[1].behaviour->ShownCapture(), capture);
    // The fade starts at opaque white, which shows the captured picture unchanged, and heads for
    // the transparent white in the settings.
    EXPECT_EQ(views[1].capture->Color(), Engine::Color::White());
    EXPECT_TRUE(views[1].capture->Culled());  // drawn by the capture pass instead
    EXPECT_TRUE(views[1].behaviour->IsFading());

    Steps(5, 0.1);
    // Five steps make 0.5 of the 1 second, so the alpha is 1 - 0.5. In scaled time only 0.125
    // seconds would have passed, leaving 0.875.
    EXPECT_NEAR(views[1].capture->Color().a, 0.5f, 1e-4f);
    // Starting a backend frame empties its list of quads, so only what DrawCapture adds is
    // counted.
    backend.BeginFrame({});
    manager->DrawCapture(backend.Quads());
    ASSERT_EQ(backend.quads.size(), 1u);
    EXPECT_EQ(backend.quads[0].texture, *capture);
    EXPECT_NEAR(backend.quads[0].corners[0].color.a, 0.5f, 1e-4f);
    // The whole screen: the image is stretched over the canvas.
    EXPECT_EQ(backend.quads[0].corners[0].position, glm::vec2(0.0f));
    // Corner 2 lies opposite corner 0, so these two are enough to fix the whole rectangle.
    EXPECT_EQ(backend.quads[0].corners[2].position,
              glm::vec2(Engine::Screen::Width(), Engine::Screen::Height()));

    // Six more steps bring the total to 1.1 seconds, past the end of the fade, so the end colour
    // is compared exactly.
    Steps(6, 0.1);
    EXPECT_EQ(views[1].capture->Color(), (Engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(views[1].behaviour->IsFading());
    backend.BeginFrame({});
    manager->DrawCapture(backend.Quads());
    EXPECT_TRUE(backend.quads.empty());  // faded out
}

TEST_F(ViewManagerTest, ReachedByBackWithoutANewCaptureItShowsThePreviousOne) {
    AddView({.captureImage = true});
    // Only this view reuses the old picture on Back; view 0 has a capture image too, but not that
    // setting.
    AddView({.captureImage = true, .settings = {.duration = 1.0f, .noNewCaptureOnBack = true}});
    AddView();
    Build(0);
    Step();
    views[1].behaviour->AskShowView(Action::Click);
    const auto first = manager->GetPreviousRenderedTexture();
    Step();
    views[2].behaviour->AskShowView(Action::Click);  // no capture image: no capture
    // Taken after both earlier switches, so that any redirecting by the Back alone would change
    // it.
    const int targetCalls = backend.targetCalls;

    views[1].behaviour->AskShowView(Action::Back);
    EXPECT_EQ(backend.targetCalls, targetCalls);
    EXPECT_FALSE(manager->IsCapturePending());
    // The picture is still the one taken when view 0 was left, although the view being left now is
    // view 2.
    EXPECT_EQ(manager->GetPreviousRenderedTexture(), first);
    EXPECT_EQ(views[1].behaviour->ShownCapture(), first);
    EXPECT_TRUE(views[1].behaviour->IsFading());

    // A Back into a view that does capture on back takes a new one.
    Step();
    views[0].behaviour->AskShowView(Action::Back);
    // A new capture is drawn by the camera of view 1, the view being left. The handle equals the
    // first because an unchanged screen size reuses the texture.
    EXPECT_EQ(backend.TargetOf(views[1].camera), first);
}

TEST_F(ViewManagerTest, ACaptureAnimationPlaysInsteadOfTheFade) {
    AddView();
    // Created before the view, whose settings keep a pointer to it.
    Engine::Animation& animation = AddAnimation("captureFade", 0.5f);
    AddView(
        {.captureImage = true,
         .settings = {.colorTo = Engine::Color::Clear(), .duration = 1.0f, .captureAnimation = &animation}});
    Build(0);
    Step();
    views[1].behaviour->AskShowView(Action::Click);
    EXPECT_TRUE(animation.IsPlaying());
    // The settings also hold an end colour and a duration, but the animation takes precedence and
    // no fade starts.
    EXPECT_FALSE(views[1].behaviour->IsFading());
    EXPECT_EQ(views[1].behaviour->ShownCapture(), manager->GetPreviousRenderedTexture());
    // The image must begin opaque even without a fade, so the animation starts from a visible
    // picture.
    EXPECT_EQ(views[1].capture->Color(), Engine::Color::White());
}

TEST_F(ViewManagerTest, ShowingAViewRefreshesItsTextsWithForcedLocalisation) {
    auto& text = scene->CreateGameObject("Title").AddComponent<Testing::CountingText>();
    AddView();
    // The null entry is intended: the list may have gaps, and showing the view must step over
    // them.
    AddView({.settings = {.toLocalizeOnShow = {&text, nullptr}}});
    Build(0);
    Step();
    EXPECT_EQ(text.calls, 0);
    manager->GoToView(1, Action::Click, false);
    manager->GoToView(0, Action::Click, false);
    manager->GoToView(1, Action::Click, false);
    // Two of the three switches show view 1; the one to view 0 must not touch this text.
    EXPECT_EQ(text.calls, 2);
    EXPECT_TRUE(text.forced);
}

TEST_F(ViewManagerTest, AViewWithoutItsOwnWiringStillShowsItselfThroughItsManager) {
    AddView();
    AddView({.captureImage = true, .installer = std::nullopt});
    Build(0);
    Step();
    // The view has no installer settings, so the link to the manager must come from the manager
    // itself.
    EXPECT_EQ(views[1].behaviour->Manager(), manager);
    manager->AskShowView(1, Action::Auto);
    EXPECT_TRUE(views[1].Shown());
    // The view was given a capture image, so a pending capture shows that the request went through
    // its behaviour and not the fallback, which would also have warned.
    EXPECT_TRUE(manager->IsCapturePending());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(ViewManagerTest, AClonedSceneOfViewsPointsAtItsOwnParts) {
    auto& templateRoot = scene->CreateGameObject("Screens");
    auto& canvasObject = Engine::UI::CreateCanvas(*scene, "Screen");
    // Cloning copies what lies under the root, so the canvas has to be its child to be part of the
    // copy.
    canvasObject.Transform().SetParent(&templateRoot.Transform());
    auto* canvas = canvasObject.GetComponent<Engine::UI::Canvas>();
    auto* raycaster = canvasObject.GetComponent<Engine::UI::GraphicRaycaster>();
    auto& behaviour = canvasObject.AddComponent<ViewManager::ViewBehaviour>(
        ViewManager::ViewBehaviourSettings{.raycasters = {raycaster}});
    // The manager sits on the root and holds plain pointers to the canvas and behaviour; cloning
    // has to redirect each of them.
    auto& original = templateRoot.AddComponent<ViewManager::ViewManager>(
        std::vector<ViewManager::View>{{canvas, nullptr, &behaviour}}, 0);

    Engine::GameObject& copy = scene->Instantiate(templateRoot);
    auto* cloned = copy.GetComponent<ViewManager::ViewManager>();
    ASSERT_NE(cloned, nullptr);
    const ViewManager::View view = cloned->GetView(0);
    EXPECT_NE(view.canvas, canvas);
    // Differing from the original canvas is not enough: the canvas must also belong to the copied
    // root.
    EXPECT_EQ(&view.canvas->GameObject().Transform().Parent()->GameObject(), &copy);
    EXPECT_NE(view.behaviour, &behaviour);
    ASSERT_EQ(view.behaviour->Raycasters().size(), 1u);
    // The pointer held in the behaviour's raycaster list must be redirected as well, or the copy
    // would switch input on the original.
    EXPECT_EQ(view.behaviour->Raycasters()[0]->GetCanvas(), view.canvas);
    EXPECT_EQ(view.behaviour->Manager(), cloned);
    // Setting up the copy must not take the original behaviour away from its manager.
    EXPECT_EQ(behaviour.Manager(), &original);
}

TEST_F(ViewManagerTest, DestroyingABehaviourIsObservable) {
    auto& behaviour = scene->CreateGameObject("Doomed").AddComponent<ViewManager::ViewBehaviour>();
    // Recording starts before the destruction, as the notification is raised while the object is
    // being removed.
    auto destroyed = Testing::Record(behaviour.OnDestroyAsObservable());
    Engine::Destroy(behaviour.GameObject());
    scene->FlushDestroyed();
    EXPECT_EQ(destroyed.Values().size(), 1u);
    // One value and then completion, so a subscriber needs no clean-up of its own afterwards.
    EXPECT_TRUE(destroyed.recorder->Completed());
}

TEST_F(ViewManagerTest, ABehaviourWithoutAManagerWarnsInsteadOfSwitching) {
    // This behaviour is listed in no manager, so there is nothing it could ask for a switch.
    auto& loose = scene->CreateGameObject("Loose").AddComponent<ViewManager::ViewBehaviour>();
    loose.AskShowView(Action::Click);
    EXPECT_TRUE(log.ContainsSubstring("has no view manager"));
}

TEST(ViewValuesTest, NamesTextsAndEquality) {
    EXPECT_EQ(ViewManager::ViewConstants::GetNameForView(42), "Unknown");
    EXPECT_EQ(ViewManager::ViewConstants::GetNameForView(5), "Rewards");
    EXPECT_EQ(ViewManager::ViewConstants::GetNameForView(ViewManager::ViewConstants::Menu), "Menu");
    // Negative ids, such as the -1 that lookups return for a stranger, get the same name as
    // unlisted ones.
    EXPECT_EQ(ViewManager::ViewConstants::GetNameForView(-1), "Unknown");
    EXPECT_STREQ(ViewManager::ToString(Action::Ignore), "Ignore");
    // A value outside the enumeration yields an empty text, the same as a switch made without an
    // action.
    EXPECT_STREQ(ViewManager::ToString(static_cast<Action>(17)), "");
    EXPECT_EQ(Change(3, 1, "Click").ToString(), "ViewIn: 3, ViewOut: 1, Action: Click");

    Engine::Scene scene;
    auto* camera = &scene.CreateGameObject("c").AddComponent<Engine::Camera>();
    auto* other = &scene.CreateGameObject("d").AddComponent<Engine::Camera>();
    const ViewManager::View a{nullptr, camera, nullptr};
    EXPECT_EQ(a, (ViewManager::View{nullptr, camera, nullptr}));
    EXPECT_NE(a, (ViewManager::View{nullptr, other, nullptr}));
    EXPECT_EQ(ViewManager::View{}.Hash(), 0u);
    // With canvas and behaviour null only the camera's share remains, its pointer hash times 397.
    // Changing how the parts are combined breaks this line.
    EXPECT_EQ(a.Hash(), std::hash<const Engine::Camera*>()(camera) * 397);
    EXPECT_EQ(std::hash<ViewManager::View>()(a), a.Hash());
}

}  // namespace
