/*
 * Checks how button presses become view switches and how the change history drives going back. A
 * view's installer settings list its access and back buttons; the click streams turn presses into
 * requests, and the manager's changes feed the history and the per-view enter and exit streams.
 * Buttons need a canvas, so tests add the views first, then create the buttons and fill in the
 * installer settings, and only then build the scene. The last test checks which bindings each
 * combination of settings produces.
 */
#include "ViewSceneFixture.h"

#include "engine/render/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiFactory.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/UI/Widgets/AnimationPreClickDown.h"
#include "framework/ViewManager/ICurrentViewAccessStream.h"
#include "framework/ViewManager/ICurrentViewExitStream.h"
#include "framework/ViewManager/IViewAccessedStream.h"
#include "framework/ViewManager/IViewBackStream.h"
#include "framework/ViewManager/StackedViewBackStream.h"
#include "framework/ViewManager/ViewByClickStream.h"
#include "framework/ViewManager/ViewController.h"
#include "framework/ViewManager/ViewHistoryStream.h"

namespace {

using Testing::Change;
using ViewManager::Action;
using ViewManager::ViewInstallerSettings;

// Sends only the pointer-down event, without a release or click, which lets the tests tell a press
// from a completed click.
void PressDown(Engine::GameObject& element) {
    Engine::UI::ExecuteEvents::Execute<Engine::UI::IPointerDownHandler>(
        &element, [](Engine::UI::IPointerDownHandler& handler) {
            Engine::PointerEventData data;
            handler.OnPointerDown(data);
        });
}

class ViewNavigationTest : public Testing::ViewSceneFixture {
protected:
    // A button on the given view's canvas.
    Engine::GameObject& Button(int view, const std::string& name) {
        // Uses the view's root object, so the view has to be added before its buttons.
        auto& object = Engine::UI::CreateUiElement(*views[view].root, name);
        object.AddComponent<Engine::UI::Button>();
        return object;
    }
    // at() throws for a view that has no container, so a wrong index fails loudly.
    Di::Container& ContainerOf(int view) { return *viewContainers.at(view); }
};

TEST_F(ViewNavigationTest, HistoryKeepsTheLastTwentyChangesAndBackPopsOne) {
    AddView();
    AddView();
    Build(0);
    Step();
    for (int i = 0; i < 25; ++i)
        manager->GoToView(i % 2 == 0 ? 1 : 0, Action::Click, false);
    ViewManager::ViewHistory history = History();
    // Startup plus 25 clicks makes 26 changes; the limit of 20 drops the oldest six.
    ASSERT_EQ(history.size(), ViewManager::ViewHistoryStream::MaxHistory);
    // The startup change and the first five clicks fell off the front.
    EXPECT_EQ(history.front(), Change(0, 1, "Click"));
    // The last click has i = 24, which is even and so goes from view 0 to view 1.
    EXPECT_EQ(history.back(), Change(1, 0, "Click"));

    manager->GoToView(0, Action::Back, false);
    // Back removes the newest entry and adds none of its own. The entry for i = 23, a switch from
    // 1 to 0, is then the last.
    EXPECT_EQ(History().size(), 19u);
    EXPECT_EQ(History().back(), Change(0, 1, "Click"));
}

TEST_F(ViewNavigationTest, BackOnAnEmptyHistoryLeavesItEmpty) {
    AddView();
    AddView();
    Build(0);
    Step();
    manager->GoToView(1, Action::Back, false);  // pops the startup entry
    // The history is already empty here, so this Back has nothing to pop and must not fail or
    // record itself.
    manager->GoToView(0, Action::Back, false);
    EXPECT_TRUE(History().empty());
    manager->GoToView(1, "", false);  // a reasonless change is kept
    EXPECT_EQ(History(), (ViewManager::ViewHistory{Change(1, 0, "")}));
}

TEST_F(ViewNavigationTest, EachViewSeesOnlyTheChangesThatEnterAndLeaveIt) {
    for (int i = 0; i < 3; ++i)
        AddView();
    Build(0);
    // Both streams are resolved from view 1's own container, so they filter for that view.
    // Recording begins before the first step, so the startup change passes through as well and has
    // to be filtered out.
    auto entered = Testing::Record(ContainerOf(1).Resolve<ViewManager::ICurrentViewAccessStream>());
    auto left = Testing::Record(ContainerOf(1).Resolve<ViewManager::ICurrentViewExitStream>());
    Step();
    manager->GoToView(1, Action::Click, false);
    manager->GoToView(2, Action::Auto, false);
    manager->GoToView(0, Action::Click, false);
    manager->GoToView(1, Action::Back, false);
    // Entering by Back counts like entering by Click. The startup change and the switches into
    // views 2 and 0 are absent.
    EXPECT_EQ(entered.Values(), (std::vector{Change(1, 0, "Click"), Change(1, 0, "Back")}));
    EXPECT_EQ(left.Values(), (std::vector{Change(2, 1, "Auto")}));
}

TEST_F(ViewNavigationTest, ClickStreamsTakeEachKindOfElement) {
    AddView();
    Build(0);
    auto& plain = Button(0, "Plain");
    auto& element = Engine::UI::CreateUiElement(*views[0].root, "Element");
    auto& preClick = Engine::UI::CreateUiElement(*views[0].root, "PreClick");
    auto& preClickButton = preClick.AddComponent<Common::UI::AnimationPreClickButton>();
    auto& preDown = Engine::UI::CreateUiElement(*views[0].root, "PreDown");
    preDown.AddComponent<Common::UI::AnimationPreClickDown>();
    // One stream watches four kinds of element together, and the null entry in the list has to be
    // skipped.
    auto clicks = Testing::Record(std::make_shared<ViewManager::ViewByClickStream>(
        std::vector<Engine::GameObject*>{&plain, &element, &preClick, &preDown, nullptr}));

    plain.GetComponent<Engine::UI::Button>()->Press();
    EXPECT_EQ(clicks.Values().size(), 1u);
    // A plain element without a button reacts to the pointer going down.
    PressDown(element);
    EXPECT_EQ(clicks.Values().size(), 2u);
    preClickButton.Press();
    EXPECT_EQ(clicks.Values().size(), 3u);
    PressDown(preDown);
    EXPECT_EQ(clicks.Values().size(), 4u);
    // A press on a button is not its click.
    PressDown(plain);
    // For an element with a button only the button's click counts. If the press counted too, one
    // tap would ask for the view twice.
    EXPECT_EQ(clicks.Values().size(), 4u);
}

TEST_F(ViewNavigationTest, AnimatedAccessButtonsAskForTheViewOnceTheirAnimationEnds) {
    AddView();
    AddView({.installer = std::nullopt});
    // The animation delays the click by 0.3 s.
    Engine::Animation& press = AddAnimation("press", 0.3f);
    auto& opener = Engine::UI::CreateUiElement(*views[0].root, "Opener");
    auto& button = opener.AddComponent<Common::UI::AnimationPreClickButton>(
        Common::UI::PreClickSettings{.animations = {{&press, ""}}});
    // Set only now because the opener sits on view 0 and had to be created first. Build reads the
    // settings afterwards.
    installers[1] = ViewInstallerSettings{.viewAccessButtons = {&opener}, .useSimpleAccess = true};
    Build(0);
    Step();

    button.Press();
    // The press has only started the animation, so the view may not change yet.
    EXPECT_EQ(manager->CurrentView(), 0);
    // 30 steps of 0.02 s make 0.6 s, well past the end of the 0.3 s animation.
    Steps(30, 0.02);
    EXPECT_EQ(manager->CurrentView(), 1);
    EXPECT_EQ(Changes().back(), Change(1, 0, "Click"));
}

TEST_F(ViewNavigationTest, SimpleBackReturnsToTheViewThisOneWasEnteredFrom) {
    AddView();
    AddView();
    AddView({.installer = std::nullopt});
    auto& back = Button(2, "Back");
    installers[2] = ViewInstallerSettings{.backButtons = {&back}, .useSimpleBack = true};
    Build(0);
    Step();
    // Going through view 1 separates the two possible answers: the view before this one is 1, the
    // startup view is 0.
    manager->GoToView(1, Action::Click, false);
    manager->GoToView(2, Action::Click, false);

    back.GetComponent<Engine::UI::Button>()->Press();
    EXPECT_EQ(Changes().back(), Change(1, 2, "Back"));
}

TEST_F(ViewNavigationTest, StackedBackWalksTheHistory) {
    for (int i = 0; i < 4; ++i)
        AddView({.installer = std::nullopt});
    std::vector<Engine::GameObject*> openers;
    std::vector<Engine::GameObject*> backs;
    for (int i = 0; i < 4; ++i) {
        // View 3 opens from view 1, the others from view 3.
        openers.push_back(&Button(i == 3 ? 1 : 3, "Open" + std::to_string(i)));
        backs.push_back(&Button(i, "Back" + std::to_string(i)));
        installers[i] = ViewInstallerSettings{.viewAccessButtons = {openers[i]},
                                              .backButtons = {backs[i]},
                                              .useSimpleAccess = true,
                                              .useStackedBack = true};
    }
    // Starts at view 1, since that is where the opener of view 3 is.
    Build(1);
    Step();
    auto press = [&](Engine::GameObject* button) { button->GetComponent<Engine::UI::Button>()->Press(); };

    press(openers[3]);  // from view 1
    press(openers[2]);  // from view 3
    ASSERT_EQ(manager->CurrentView(), 2);
    // The newest entry is the switch from 3 to 2, so Back leads to view 3 and removes that entry.
    press(backs[2]);
    EXPECT_EQ(Changes().back(), Change(3, 2, "Back"));
    // Had the Back been recorded, the next one would return to view 2 and the user would bounce
    // between two views.
    EXPECT_EQ(History(), (ViewManager::ViewHistory{Change(1, 0, "Ignore"), Change(3, 1, "Click")}));
    press(backs[3]);
    EXPECT_EQ(Changes().back(), Change(1, 3, "Back"));
    // Only the startup entry is left after both steps back.
    EXPECT_EQ(History(), (ViewManager::ViewHistory{Change(1, 0, "Ignore")}));
}

TEST_F(ViewNavigationTest, TheInstallerBindsWhatTheViewIsAuthoredWith) {
    AddView({.installer = std::nullopt});
    AddView({.installer = std::nullopt});
    Build(0);
    auto& access = Button(0, "Access");
    auto& back = Button(0, "Back");
    Engine::Animation& clip = AddAnimation("clip", 0.1f);
    // The four flags say, in order, which bindings are expected: access stream, back stream,
    // stacked variant of it, and native back stream.
    struct Case {
        const char* name;
        ViewInstallerSettings settings;
        bool accessed, backStream, stackedBack, nativeBack;
    };
    const Case cases[] = {
        {"nothing", {}, false, false, false, false},
        {"access without simple access", {.viewAccessButtons = {&access}}, false, false, false, false},
        {"simple access",
         {.viewAccessButtons = {&access}, .useSimpleAccess = true},
         true,
         false,
         false,
         false},
        {"simple back", {.backButtons = {&back}, .useSimpleBack = true}, false, true, false, false},
        {"stacked wins",
         {.backButtons = {&back}, .useSimpleBack = true, .useStackedBack = true},
         false,
         true,
         true,
         false},
        {"back flags without buttons", {.useSimpleBack = true}, false, false, false, false},
        {"back key", {.androidBackMakeBack = true}, false, false, false, true},
        {"back key to a view",
         {.androidBackMakeGoToView = true, .androidBackGoToView = views[1].behaviour},
         false,
         false,
         false,
         true},
        {"animations",
         {.introAnimations = {{&clip, ""}}, .idleAnimations = {{&clip, ""}}},
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sub-container for each case keeps the bindings of one case out of the next, while
        // the shared ones still come from the root.
        auto container = root->CreateSubContainer();
        ViewManager::ViewInstaller installer(*views[0].behaviour, c.settings);
        container->Install(installer);
        ASSERT_TRUE(container->Start());
        // The index is taken from the behaviour's place in the manager, here 0, and is not part of
        // the settings.
        EXPECT_EQ(*container->Resolve<int>(ViewManager::ViewInstaller::CurrentViewIndexId), 0);
        // The controller is bound in each case, even when the view has no animations or buttons.
        EXPECT_TRUE(container->TryResolve<ViewManager::ViewController>());
        EXPECT_EQ(container->HasBinding<ViewManager::IViewAccessedStream>(), c.accessed);
        EXPECT_EQ(container->HasBinding<ViewManager::IViewBackStream>(), c.backStream);
        auto backStream = container->TryResolve<ViewManager::IViewBackStream>();
        // TryResolve gives null when nothing is bound, and a dynamic_cast of null is null, so
        // cases without a back stream need no branch of their own.
        EXPECT_EQ(dynamic_cast<ViewManager::StackedViewBackStream*>(backStream.get()) != nullptr,
                  c.stackedBack);
        EXPECT_EQ(container->HasBinding<Android::IViewNativeBackStream>(), c.nativeBack);
        // The intro list is bound only when it has entries, so its users have to treat it as
        // optional.
        EXPECT_EQ(container->HasBinding<ViewManager::ViewController::AnimationList>(
                      ViewManager::ViewInstaller::Intro),
                  !c.settings.introAnimations.empty());
        if (c.settings.androidBackMakeGoToView) {
            // The settings name the target as a behaviour, and the installer turns it into the
            // index of that view, here 1.
            EXPECT_EQ(*container->Resolve<int>(ViewManager::ViewInstaller::AndroidBackViewIndexId), 1);
        }
    }
    // None of the combinations, including flags without their buttons, may log an error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
