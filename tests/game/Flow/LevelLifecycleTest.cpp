/*
 * Checks how a level begins, ends and gives way to the next. Tests log a user in, signal arrivals
 * on the board through the view stream, then win or lose through the wrappers and let the end flow
 * run out with FinishFlow. They read the results from the recorded streams, the spawner's loads,
 * the user's progression and the stored try count. Debug level changes and unusual configurations
 * are covered as well.
 */
#include "game/Flow/LevelInitializedStream.h"
#include "tests/game/Flow/FlowHarness.h"

namespace FlowTesting {
namespace {

// A null platform becomes "-" rather than being dropped, so a hole shows at its own position when
// lists are compared.
std::vector<std::string> Names(const PlatformArray& platforms) {
    std::vector<std::string> names;
    for (const auto& p : platforms)
        names.push_back(p ? p->name : "-");
    return names;
}

class LevelLifecycleTest : public FlowTest {
protected:
    // Resolved from the scene on each call, so it can be used only after StartScene.
    std::shared_ptr<ILevelCompleteWrapper> Completer() { return scene->Resolve<ILevelCompleteWrapper>(); }
    std::shared_ptr<ILevelFailedWrapper> Failer() { return scene->Resolve<ILevelFailedWrapper>(); }
    // Ends the current level's flow by letting the choice time out and the outro finish.
    void FinishFlow() {
        // With 60 frames to the second this is 3 * 60 + 2 = 182 frames, two past the end of the
        // choice.
        Steps(Timing * 60 + 2);
        // Both outros are stopped because the helper serves won and lost levels alike; clearing
        // the flag of a clip that never played does no harm.
        winOutro->playing = false;
        looseOutro->playing = false;
        // Frames for the flow to notice the stopped outro, publish its result and start the
        // following level.
        Steps(2);
    }
};

TEST_F(LevelLifecycleTest, TheFirstLevelStartsOneFrameAfterLoginAndIsLoadedOnce) {
    StartScene(3, 5);
    LogUser(0);
    // Nothing may happen inside the login call itself: the level appears on the next frame.
    EXPECT_TRUE(initialized.Values().empty());
    EXPECT_TRUE(spawner->loads.empty());
    Steps(1);
    ASSERT_EQ(initialized.Values().size(), 1u);
    const LevelStartData level = initialized.Values()[0];
    EXPECT_EQ(level.Level(), (Level{0, 0, 0, Level::LatticeType::normal}));
    EXPECT_EQ(level.NbTry(), 0);
    EXPECT_FALSE(level.HasTuto());
    EXPECT_EQ(level.Score(), 0);

    ASSERT_EQ(spawner->loads.size(), 1u);
    EXPECT_EQ(spawner->loads[0].levelIndex, 0);
    EXPECT_EQ(spawner->loads[0].balls, 5);
    EXPECT_EQ(Names(spawner->loads[0].platforms),
              (std::vector<std::string>{"first-a", "first-b", "first-c"}));
    // The runtime's report of platform 0 comes first; the level's own update has the last word.
    ASSERT_EQ(progress.Values().size(), 2u);
    // The level of three platforms stands at platform 0 with no progress, which is also what
    // displays subscribing later should start from.
    EXPECT_EQ(progress.Values().back(), (LevelProgressData{level, 3, 0, 0.0f}));

    // A late subscriber gets the level replayed, without a second load.
    auto late = Testing::Record(scene->Resolve<Common::LevelDesign::ILevelInitializedStream>());
    EXPECT_EQ(late.Values(), initialized.Values());
    EXPECT_EQ(spawner->loads.size(), 1u);
}

TEST_F(LevelLifecycleTest, ANegativeProgressionPlaysTheFirstLevel) {
    StartScene();
    StartPlaying(-4);
    ASSERT_EQ(initialized.Values().size(), 1u);
    EXPECT_EQ(initialized.Values()[0].Level(), (Level{0, 0, 0, Level::LatticeType::normal}));
}

// Progress keeps the current platform and replaces the fraction; Start moves to another platform
// and sets the fraction back to 0. With two platforms, Start(2) is accepted although the ordinary
// indices are 0 and 1.
TEST_F(LevelLifecycleTest, ProgressFoldsTheRuntimeReports) {
    StartScene(2, 4);
    StartPlaying(3);
    auto stream = scene->Resolve<ILevelProgressStream>();
    // Drops the updates made while loading, so the comparison below covers just the five calls
    // made here.
    progress.recorder->Clear();
    stream->Progress(0.25f);
    stream->Progress(1.0f);
    stream->Start(1);
    stream->Progress(0.5f);
    stream->Start(2);  // the bonus platform of a catalogue with one
    const LevelStartData level = initialized.Values().back();
    EXPECT_EQ(progress.Values(), (std::vector<LevelProgressData>{{level, 2, 0, 0.25f},
                                                                 {level, 2, 0, 1.0f},
                                                                 {level, 2, 1, 0.0f},
                                                                 {level, 2, 1, 0.5f},
                                                                 {level, 2, 2, 0.0f}}));
}

// Walks through the origins in one scene, so the count accumulates: 1 after the splash view, still
// 1 after shop, popups and rewarded, 2 after the end of game and 3 after the settings.
TEST_F(LevelLifecycleTest, TriesCountArrivalsOnTheBoardButNotReturnsFromShopPopupOrVideo) {
    StartScene();
    StartPlaying(2);
    struct Case {
        int from;
        bool counts;
    };
    const Case cases[] = {
        {ViewManager::ViewConstants::Splash, true},    {ViewManager::ViewConstants::Shop, false},
        {ViewManager::ViewConstants::Popups, false},   {ViewManager::ViewConstants::Rewarded, false},
        {ViewManager::ViewConstants::EndOfGame, true}, {ViewManager::ViewConstants::Settings, true}};
    int expected = 0;
    for (const Case& c : cases) {
        viewChanges->Change(ViewManager::ViewConstants::Gameboard, c.from);
        expected += c.counts ? 1 : 0;
        EXPECT_EQ(Tries(), expected) << "from view " << c.from;
        // A level beginning is published exactly when a try is counted, so both numbers must stay
        // equal along the way.
        EXPECT_EQ(static_cast<int>(begins.Values().size()), expected) << "from view " << c.from;
    }
    // Leaving the board is the reverse change and must not count, even though the settings view
    // counts as an origin.
    viewChanges->Change(ViewManager::ViewConstants::Settings, ViewManager::ViewConstants::Gameboard);
    EXPECT_EQ(Tries(), expected);
    EXPECT_EQ(begins.Values().back(), initialized.Values().back());
}

TEST_F(LevelLifecycleTest, TriesAreCountedWhenNobodyListensToTheLevelBeginning) {
    StartScene();
    // Removes the harness's own subscription to the beginnings. If counting hung on that
    // subscription, the two arrivals below would leave the count untouched.
    begins.Dispose();
    StartPlaying(2);
    viewChanges->Change(ViewManager::ViewConstants::Gameboard, ViewManager::ViewConstants::Splash);
    viewChanges->Change(ViewManager::ViewConstants::Gameboard, ViewManager::ViewConstants::EndOfGame);
    EXPECT_EQ(Tries(), 2);
}

// The first arrival stores 1 try, which the retried level carries as NbTry 1, and the second
// arrival makes it 2. The win clears the count, so the next level starts with NbTry 0.
TEST_F(LevelLifecycleTest, LosingRetriesTheSameLevelWithOneMoreTryAndWinningMovesOn) {
    StartScene();
    auto user = StartPlaying(2);
    viewChanges->Change(ViewManager::ViewConstants::Gameboard, ViewManager::ViewConstants::Splash);
    Failer()->Failed();
    FinishFlow();
    ASSERT_EQ(results.Values(), (std::vector<EndGameFlowEndedResult>{EndGameFlowEndedResult::Lost}));
    ASSERT_EQ(initialized.Values().size(), 2u);
    EXPECT_EQ(initialized.Values()[1].Level(), initialized.Values()[0].Level());
    EXPECT_EQ(initialized.Values()[1].NbTry(), 1);

    viewChanges->Change(ViewManager::ViewConstants::Gameboard, ViewManager::ViewConstants::Splash);
    EXPECT_EQ(Tries(), 2);
    Completer()->Complete();
    // The count and the progression change at the moment of completion, before the end flow has
    // run; only the next level waits for FinishFlow.
    EXPECT_EQ(Tries(), 0);
    EXPECT_EQ(user->Progression(), 3);
    FinishFlow();
    ASSERT_EQ(initialized.Values().size(), 3u);
    EXPECT_EQ(initialized.Values()[2].Level(), (Level{3, 3, 3, Level::LatticeType::normal}));
    EXPECT_EQ(initialized.Values()[2].NbTry(), 0);
    // Three levels were initialised and three loaded: the retry of the lost level is loaded again
    // too.
    EXPECT_EQ(spawner->loads.size(), 3u);
}

TEST_F(LevelLifecycleTest, WinningResetsTheHintsUsedOnTheLevel) {
    StartScene();
    auto user = StartPlaying(1);
    user->CreditRewardReceived(10);
    ASSERT_TRUE(user->UseHint(2, initialized.Values().back()));
    // Guards the test itself: if no hint had been recorded, the zero at the end would prove
    // nothing.
    ASSERT_GT(user->GetUsedHint(), 0);
    Completer()->Complete();
    EXPECT_EQ(user->GetUsedHint(), 0);
}

TEST_F(LevelLifecycleTest, AWonLevelCarriesThePointsItEarned) {
    StartScene();
    StartPlaying(1);
    // Recorded before completing, so that the one completion is certain to be caught.
    auto completed = Testing::Record(scene->Resolve<Common::LevelDesign::ILevelCompleteStream>());
    Completer()->Complete(265);
    ASSERT_EQ(completed.Values().size(), 1u);
    EXPECT_EQ(completed.Values()[0].Score(), 265);
    EXPECT_EQ(completed.Values()[0].Level(), initialized.Values().back().Level());
    completed.Dispose();
}

TEST_F(LevelLifecycleTest, AContinueKeepsTheLevelGoing) {
    StartScene();
    StartPlaying(4);
    Failer()->Failed();
    Steps(1);
    rewardedButton->Press();
    // The outcome has to name the source of the request made by the button press, so it is taken
    // from the recorded requests instead of being written out.
    rewardedOutcomes->OnNext({true, false, true, rewardedRequests.Values().back(), 0});
    Steps(1);
    looseOutro->playing = false;
    Steps(2);
    // A continue ends the end-of-game flow with its own result, but no new level is initialised or
    // loaded.
    EXPECT_EQ(results.Values(), (std::vector<EndGameFlowEndedResult>{EndGameFlowEndedResult::Continue}));
    EXPECT_EQ(initialized.Values().size(), 1u);
    EXPECT_EQ(spawner->loads.size(), 1u);
}

TEST_F(LevelLifecycleTest, TheDebugConsoleStartsATargetLevelInCatalogueOrder) {
    StartScene(2, 5);
    auto user = StartPlaying(1);
    views->asked.clear();
    debug->SetTargetLevel(5);
    Steps(1);
    // The request is consumed once handled; left standing, it would start the level again.
    EXPECT_FALSE(debug->ChangeLevel());
    EXPECT_EQ(user->Progression(), 5);
    EXPECT_EQ(views->asked, (std::vector<std::pair<int, ViewManager::Action>>{
                                {ViewManager::ViewConstants::Splash, ViewManager::Action::Auto}}));
    ASSERT_EQ(initialized.Values().size(), 2u);
    EXPECT_EQ(initialized.Values()[1].Level(), (Level{5, 5, 5, Level::LatticeType::hard}));
    // Catalogue in name order: first-a first-b first-c p0 p1 p2 p3...; from entry 5 on.
    ASSERT_EQ(spawner->loads.size(), 2u);
    EXPECT_EQ(Names(spawner->loads[1].platforms), (std::vector<std::string>{"p2", "p3"}));

    // A won debug level changes neither the progression nor the tries.
    viewChanges->Change(ViewManager::ViewConstants::Gameboard, ViewManager::ViewConstants::Splash);
    Completer()->Complete();
    EXPECT_EQ(user->Progression(), 5);
    // The single try comes from the arrival just above. An ordinary win would have set it back to
    // 0.
    EXPECT_EQ(Tries(), 1);
}

TEST_F(LevelLifecycleTest, OnlyARealChangeOfTheGameConfigurationMakesANewPlatformArray) {
    StartScene(3, 5);
    StartPlaying(1);
    auto completeAndNext = [this] {
        Completer()->Complete();
        FinishFlow();
    };
    // Publishing equal values is an event without a change, and the next level must go on with the
    // existing array.
    remote->Publish(3, 5);  // the same values again
    completeAndNext();
    ASSERT_EQ(spawner->loads.size(), 2u);
    // Compares addresses, not content: the same array is refilled with other platforms, which is
    // why the spawner keeps copies.
    EXPECT_EQ(spawner->loads[1].array, spawner->loads[0].array);
    for (const auto& platform : spawner->loads[1].platforms)
        EXPECT_EQ(
            std::count(spawner->loads[0].platforms.begin(), spawner->loads[0].platforms.end(), platform), 0)
            << platform->name << " played twice in a row";

    // Takes effect with the next level rather than the running one, which was loaded with the old
    // values.
    remote->Publish(4, 6);
    completeAndNext();
    ASSERT_EQ(spawner->loads.size(), 3u);
    EXPECT_NE(spawner->loads[2].array, spawner->loads[1].array);
    EXPECT_EQ(spawner->loads[2].platforms.size(), 4u);
    EXPECT_EQ(spawner->loads[2].balls, 6);
    EXPECT_EQ(progress.Values().back().nbPlatform, 4);
}

TEST_F(LevelLifecycleTest, ALevelStartedBeforeAnyConfigurationIsNotLoaded) {
    StartScene(-1);
    StartPlaying(0);
    ASSERT_EQ(initialized.Values().size(), 1u);
    // A configuration arriving after the level began does not load it afterwards, and no progress
    // appears either.
    remote->Publish(3, 5);
    EXPECT_TRUE(spawner->loads.empty());
    EXPECT_TRUE(progress.Values().empty());
}

}  // namespace
}  // namespace FlowTesting

namespace FlowTesting {
namespace {

TEST_F(LevelLifecycleTest, ANegativePlatformCountLoadsAnEmptyLevelRatherThanFailing) {
    StartScene(-1);
    // Published by hand because a negative count given to StartScene means that nothing is
    // published at all.
    remote->Publish(-2, 5);
    StartPlaying(1);
    ASSERT_EQ(spawner->loads.size(), 1u);
    EXPECT_TRUE(spawner->loads[0].platforms.empty());
    EXPECT_EQ(progress.Values().back().nbPlatform, 0);
}

// The text names the seed and both indices but not the try count: the 1 given to LevelStartData
// appears nowhere in it.
TEST(LevelProgressDataTest, TextForm) {
    const LevelProgressData data{LevelStartData(Level{2, 2, 2}, 1), 3, 1, 0.5f};
    EXPECT_EQ(data.ToString(),
              "levelStartData: seed: 2, levelIndex: 2, difficultyIndex: 2, nbPlatform: 3, currentPlatform: "
              "1, progress: 0.5");
}

}  // namespace
}  // namespace FlowTesting
