/*
 * Checks when a view's intro and idle animations start and stop as the view is entered and left.
 * Each test builds two views, switches through the manager and then steps time by hand, so the
 * moment of each animation change is known. The idle loop waits for the longest intro, and leaving
 * the view cancels that wait. Behaviour settings can skip the intro depending on the action that
 * led into the view.
 */
#include "ViewSceneFixture.h"

namespace {

using ViewManager::Action;
using ViewManager::ViewInstallerSettings;

// Two views; view 1 has intro animations of 0.3 s and 0.5 s and a looping idle animation.
class ViewControllerTest : public Testing::ViewSceneFixture {
protected:
    // The animations have to exist before the second AddView, because the installer settings hold
    // pointers to them. Build comes last, once both views are described.
    void BuildWith(ViewManager::ViewBehaviourSettings behaviour, int startupView) {
        shortIntro = &AddAnimation("shortIntro", 0.3f);
        longIntro = &AddAnimation("longIntro", 0.5f);
        idle = &AddAnimation("idle", 1.0f, Engine::WrapMode::Loop);
        AddView();
        AddView({.settings = behaviour,
                 .installer = ViewInstallerSettings{.introAnimations = {{shortIntro, ""}, {longIntro, ""}},
                                                    .idleAnimations = {{idle, ""}}}});
        Build(startupView);
    }
    // The clip moves the x scale from 0 to 1 over its length, so this reads as the played
    // fraction: 0.4 s of the 0.5 s intro gives 0.8.
    static float Pose(const Engine::Animation* animation) {
        return animation->GameObject().Transform().LocalScale().x;
    }
    bool IntroPlaying() const { return shortIntro->IsPlaying() || longIntro->IsPlaying(); }

    Engine::Animation* shortIntro = nullptr;
    Engine::Animation* longIntro = nullptr;
    Engine::Animation* idle = nullptr;
};

TEST_F(ViewControllerTest, TheIdleLoopStartsWhenTheLongestIntroEndsAndStopsOnExit) {
    BuildWith({}, 0);
    Step();
    manager->GoToView(1, Action::Click, false);
    EXPECT_TRUE(shortIntro->IsPlaying());
    EXPECT_TRUE(longIntro->IsPlaying());
    EXPECT_FALSE(idle->IsPlaying());

    Steps(4, 0.1);  // 0.4 s: the short intro is over
    EXPECT_FALSE(shortIntro->IsPlaying());
    EXPECT_FALSE(idle->IsPlaying());
    // Now at 0.6 s, past the 0.5 s of the long intro, so the idle loop has taken over.
    Steps(2, 0.1);
    EXPECT_FALSE(IntroPlaying());
    EXPECT_TRUE(idle->IsPlaying());
    Steps(3, 0.1);
    EXPECT_TRUE(idle->IsPlaying());

    manager->GoToView(0, Action::Click, false);
    EXPECT_FALSE(idle->IsPlaying());
    // Leaving also rewinds the idle clip, so it does not resume halfway on the next entry.
    EXPECT_EQ(idle->State("idle")->time, 0.0f);
}

TEST_F(ViewControllerTest, ANewEntryRestartsTheIntroAndDropsTheOldWait) {
    BuildWith({}, 0);
    Step();
    manager->GoToView(1, Action::Click, false);
    // Stops at 0.4 s, while the wait for the 0.5 s intro is still running.
    Steps(4, 0.1);
    manager->GoToView(0, Action::Click, false);
    manager->GoToView(1, Action::Click, false);
    Steps(3, 0.1);  // the first intro would have ended here
    // 0.7 s after the first entry but only 0.3 s after the second. A wait left over from the first
    // entry would have started the idle loop by now.
    EXPECT_TRUE(longIntro->IsPlaying());
    EXPECT_FALSE(idle->IsPlaying());
    Steps(3, 0.1);
    EXPECT_TRUE(idle->IsPlaying());
}

TEST_F(ViewControllerTest, TheStartupViewShowsItsFirstPoseAndPlaysTheIntroOneFrameLater) {
    BuildWith({}, 1);
    // Puts the intro at pose 0.8, so that the 0 expected after the first frame shows a real reset.
    longIntro->SampleClip("longIntro", 0.4f);
    Step([] {}, 0.1);
    EXPECT_FALSE(IntroPlaying());
    EXPECT_FLOAT_EQ(Pose(longIntro), 0.0f);
    // The intro starts only in this second frame; the first one just set the opening pose.
    Step({}, 0.1);
    EXPECT_TRUE(longIntro->IsPlaying());
    Steps(7, 0.1);
    EXPECT_TRUE(idle->IsPlaying());
}

TEST_F(ViewControllerTest, SkippedIntrosGoStraightToTheIdleLoop) {
    struct Case {
        const char* name;
        ViewManager::ViewBehaviourSettings settings;
        Action entry;
        float pose;  // of the intro animations after the entry
    };
    const Case cases[] = {
        {"back shows the end pose", {.noIntroAnimationOnBack = true}, Action::Back, 1.0f},
        {"ignore skips the intro", {.noIntroAnimationOnIgnore = true}, Action::Ignore, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework calls SetUp once per test, so the scene is torn down and rebuilt by
        // hand for each case. The final SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // AddView appends, so without clearing, the second case would find the first case's views
        // in front of its own.
        views.clear();
        installers.clear();
        BuildWith(c.settings, 0);
        // 0.075 of 0.3 s and 0.125 of 0.5 s both give pose 0.25. Back must move that to the end
        // pose 1, while Ignore must leave it untouched.
        shortIntro->SampleClip("shortIntro", 0.075f);
        longIntro->SampleClip("longIntro", 0.125f);
        Step();
        manager->GoToView(1, c.entry, false);
        EXPECT_FALSE(IntroPlaying());
        EXPECT_FLOAT_EQ(Pose(shortIntro), c.pose);
        EXPECT_FLOAT_EQ(Pose(longIntro), c.pose);
        EXPECT_TRUE(idle->IsPlaying());
    }
}

TEST_F(ViewControllerTest, BackWithoutTheFlagPlaysTheIntroAsUsual) {
    // Only the Ignore flag is set, which shows that the two flags do not affect each other.
    BuildWith({.noIntroAnimationOnIgnore = true}, 0);
    Step();
    manager->GoToView(1, Action::Back, false);
    EXPECT_TRUE(longIntro->IsPlaying());
    EXPECT_FALSE(idle->IsPlaying());
}

}  // namespace
