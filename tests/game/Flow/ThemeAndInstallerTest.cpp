/*
 * Drives the game flow in a scene and checks which themes its stream publishes, then what the
 * scene's container hands out. A recording starts with the stream's current value, so counts
 * include one entry from before the first change. StartScene must run before anything is resolved,
 * and StartPlaying before a level can be failed and followed by the next.
 */
#include "tests/game/Flow/FlowHarness.h"

namespace FlowTesting {
namespace {

class ThemeFlowTest : public FlowTest {
protected:
    // A null theme becomes "-", so a bad entry shows up as a readable mismatch instead of a null
    // dereference.
    std::vector<std::string> ThemeNames(const Testing::Recording<Theme::ThemePtr>& recording) {
        std::vector<std::string> names;
        for (const auto& theme : recording.Values())
            names.push_back(theme ? theme->name : "-");
        return names;
    }
    // Loses the running level and moves on to the next. The failure comes first, then the quit
    // press, then the outro is marked as finished; the two steps let the flow react. Each call
    // adds one initialized level and one theme.
    void NextLevel() {
        scene->Resolve<ILevelFailedWrapper>()->Failed();
        forceQuit->Press();
        looseOutro->playing = false;
        Steps(2);
    }
};

TEST_F(ThemeFlowTest, TheFirstLevelKeepsTheStartupThemeAndLaterLevelsDrawAgain) {
    StartScene();
    auto stream = scene->Resolve<Theme::IThemeChangedStream>();
    auto themesSeen = Testing::Record(stream);
    ASSERT_EQ(themesSeen.Values().size(), 1u);
    StartPlaying(1);
    EXPECT_EQ(themesSeen.Values().size(), 1u);
    for (int level = 0; level < 30; ++level)
        NextLevel();
    // One level from StartPlaying plus 30 from the loop. The theme count is also 31, but there the
    // first entry is the startup theme, which the first level did not publish again.
    ASSERT_EQ(initialized.Values().size(), 31u);
    ASSERT_EQ(themesSeen.Values().size(), 31u);
    std::set<std::string> drawn;
    for (const auto& name : ThemeNames(themesSeen))
        drawn.insert(name);
    // The set drops repeats, so each of the three themes must occur at least once and no other
    // name may.
    EXPECT_EQ(drawn, (std::set<std::string>{"red", "green", "blue"}));
}

TEST_F(ThemeFlowTest, BonusAndDebugThemesAndALateElement) {
    StartScene();
    auto stream = scene->Resolve<Theme::IThemeChangedStream>();
    auto themesSeen = Testing::Record(stream);
    StartPlaying(1);
    scene->Resolve<IBonusThemeTrigger>()->BonusTheme();
    EXPECT_EQ(themesSeen.Values().back(), bonusTheme);

    // An element created after a change takes the current theme, not the startup one.
    auto late = Testing::Record(stream);
    EXPECT_EQ(ThemeNames(late), (std::vector<std::string>{"bonus"}));

    struct Case {
        int target;
        const char* theme;
    };
    // -1 gives the same theme as 2, and it is published again although blue is already current.
    for (const Case& c : {Case{7, "green"}, Case{2, "blue"}, Case{-1, "blue"}}) {
        themeDebug->SelectTheme(c.target);
        // One step takes up the selection, which is why ChangeTheme then reports nothing left to
        // do.
        Steps(1);
        EXPECT_FALSE(themeDebug->ChangeTheme());
        EXPECT_EQ(ThemeNames(late).back(), c.theme) << c.target;
    }
    Steps(3);
    // The bonus theme plus three selections make 4; the three idle steps add none.
    EXPECT_EQ(late.Values().size(), 4u);  // the option is consumed once
    NextLevel();
    EXPECT_NE(late.Values().back(), bonusTheme);
}

TEST_F(FlowTest, TheInstallerSharesOneInstancePerContract) {
    StartScene();
    auto progressA = scene->Resolve<ILevelProgressStream>();
    auto progressB = scene->Resolve<ILevelProgressStream>();
    EXPECT_EQ(progressA, progressB);
    auto complete = scene->Resolve<Common::LevelDesign::ILevelCompleteStream>();
    auto completeWrapper = scene->Resolve<ILevelCompleteWrapper>();
    // The two contracts are different pointer types, so both are cast to the concrete stream
    // before their addresses are compared.
    EXPECT_EQ(dynamic_cast<LevelCompleteStream*>(complete.get()),
              dynamic_cast<LevelCompleteStream*>(completeWrapper.get()));
    EXPECT_EQ(dynamic_cast<ThemeStream*>(scene->Resolve<Theme::IThemeChangedStream>().get()),
              dynamic_cast<ThemeStream*>(scene->Resolve<IBonusThemeTrigger>().get()));

    // One identifier, two types: the rewarded buttons and the doubled win's outro.
    auto buttons = scene->Resolve<Common::UI::PressableList>(EndGameFlowEndedStream::EndOfGameRewarded);
    ASSERT_TRUE(buttons);
    // Compares the lists by content, so the order of the buttons counts too.
    EXPECT_EQ(*buttons, (Common::UI::PressableList{rewardedButton, secondRewardedButton}));
    EXPECT_EQ(scene->Resolve<IOutroAnimation>(EndGameFlowEndedStream::EndOfGameRewarded), winDoubleOutro);
    EXPECT_EQ(*scene->Resolve<int>(EndGameFlowEndedStream::EndOfGameTiming), Timing);
    EXPECT_EQ(scene->Resolve<LevelPools>(), pools);
}

}  // namespace
}  // namespace FlowTesting
