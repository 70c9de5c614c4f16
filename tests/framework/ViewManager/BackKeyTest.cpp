/*
 * Follows a back press from the key source to the resulting view change, counting frames on the
 * way. A press takes one frame, comes out as a click in the next, and changes the view in the one
 * after. What a view does with it depends on its installer settings: return to the previous view,
 * walk the stacked history or go to a fixed view. Presses made while raycasts are disabled are
 * dropped, not queued.
 */
#include "ViewSceneFixture.h"

#include "framework/Android/IOnNativeBackClickedAsObservable.h"
#include "framework/Android/IViewNativeBackStream.h"

namespace {

using Testing::Change;
using Testing::Marble;
using ViewManager::Action;
using ViewManager::ViewInstallerSettings;

class BackKeyTest : public Testing::ViewSceneFixture {
protected:
    // Uses up one whole frame, so the frame count read afterwards is that of the press.
    void Press() {
        Step([&] { backKey->Press(); });
    }
    // The frame the last change was published in.
    std::int64_t LastChangeFrame() const { return changes.Events().back().frame; }
};

TEST_F(BackKeyTest, TheSourceKnowsTheFrameTheKeyWentDownIn) {
    Android::BackKeySource key;
    auto pressed = Testing::Record(key.Pressed());
    EXPECT_FALSE(key.WentDownThisFrame());
    Step([&] {
        key.Press();
        EXPECT_TRUE(key.WentDownThisFrame());
    });
    // The flag lasts for the frame of the press only, and the event is not repeated in the next.
    Step();
    EXPECT_FALSE(key.WentDownThisFrame());
    EXPECT_EQ(pressed.Values().size(), 1u);
}

TEST_F(BackKeyTest, AnAcceptedPressComesOutOneFrameLaterAndABlockedOneNever) {
    AddView();
    Build(0);
    auto clicked = Testing::Record(root->Resolve<Android::IOnNativeBackClickedAsObservable>());
    Step();
    Press();  // frame 2
    Step();
    EXPECT_EQ(clicked.Events(), (std::vector{Marble<Rx::Unit>::Next(3, {})}));

    manager->SetRaycastEnabled(false);
    Press();
    Steps(3);
    EXPECT_EQ(clicked.Values().size(), 1u);
    manager->SetRaycastEnabled(true);
    Press();
    Step();
    // One click from before the block and one from now; a third would mean the blocked press had
    // been delivered late.
    EXPECT_EQ(clicked.Values().size(), 2u);
}

TEST_F(BackKeyTest, SimpleBackReturnsToThePreviousViewTwoFramesAfterThePress) {
    const ViewInstallerSettings back{.androidBackMakeBack = true};
    for (int i = 0; i < 3; ++i)
        AddView({.installer = back});
    Build(0);
    Step();
    manager->GoToView(1, Action::Click, false);
    manager->GoToView(2, Action::Click, false);

    Press();
    const std::int64_t pressed = Engine::Time::FrameCount();
    // One step more than the change needs, so a second view acting on the same press would be
    // noticed.
    Steps(3);
    // Only the shown view acted: one change, from 2 to where it was entered from.
    EXPECT_EQ(Changes().back(), Change(1, 2, "Back"));
    EXPECT_EQ(LastChangeFrame(), pressed + 2);
    // The startup change, two switches and one back.
    EXPECT_EQ(Changes().size(), 4u);
}

TEST_F(BackKeyTest, StackedBackWalksTheHistoryThroughTheTargetsBehaviour) {
    const ViewInstallerSettings back{.useStackedBack = true, .androidBackMakeBack = true};
    for (int i = 0; i < 4; ++i)
        AddView({.installer = back});
    Build(1);
    Step();
    manager->GoToView(3, Action::Click, false);
    manager->GoToView(2, Action::Click, false);

    Press();
    const std::int64_t pressed = Engine::Time::FrameCount();
    Steps(2);
    // The path so far is 1, 3, 2, so the first press returns to 3 and the second to 1.
    EXPECT_EQ(Changes().back(), Change(3, 2, "Back"));
    EXPECT_EQ(LastChangeFrame(), pressed + 2);
    Press();
    Steps(2);
    EXPECT_EQ(Changes().back(), Change(1, 3, "Back"));
    // Going back removes entries instead of adding them, which leaves just the startup change.
    EXPECT_EQ(History(), (ViewManager::ViewHistory{Change(1, 0, "Ignore")}));
}

TEST_F(BackKeyTest, GoToViewSendsTheBackKeyToAFixedView) {
    AddView();
    AddView();
    AddView({.installer = std::nullopt});
    // These settings point at the behaviour of view 0, so they are filled in once that view
    // exists, but before Build uses them.
    installers[2] =
        ViewInstallerSettings{.androidBackMakeGoToView = true, .androidBackGoToView = views[0].behaviour};
    Build(1);
    Step();
    manager->GoToView(2, Action::Click, false);

    Press();
    Steps(2);
    EXPECT_EQ(Changes().back(), Change(0, 2, "Back"));
    // Shown elsewhere, the view does not act.
    Press();
    Steps(2);
    EXPECT_EQ(Changes().back(), Change(0, 2, "Back"));
}

TEST_F(BackKeyTest, BlockedInputIgnoresTheBackKeyUntilUnblocked) {
    const ViewInstallerSettings back{.androidBackMakeBack = true};
    AddView({.installer = back});
    AddView({.installer = back});
    Build(0);
    Step();
    manager->GoToView(1, Action::Click, false);
    // The block follows the switch because a switch turns the shown view's raycasters on again.
    manager->SetRaycastEnabled(false);
    Press();
    Steps(3);
    EXPECT_EQ(manager->CurrentView(), 1);
    manager->SetRaycastEnabled(true);
    Press();
    Steps(2);
    EXPECT_EQ(manager->CurrentView(), 0);
}

}  // namespace
