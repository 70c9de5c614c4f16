/*
 * Checks how points and level credits are added up, published and, for the best score, stored in
 * the player preferences. Points arrive either at once through Score or piecemeal through
 * ScoreTmp, which stays silent until ValidateTmp publishes the sum as one grouped value. The tests
 * compare the recorded values with the stored best, which has to be in the preferences before the
 * scene starts.
 */
#include "tests/game/Flow/FlowHarness.h"

#include "framework/Common/User/User.h"

namespace FlowTesting {
namespace {

class ScoreTest : public FlowTest {
protected:
    // A best of 0 leaves the key unset, so that StoredBest can return -1 and tell "never written"
    // from a stored zero.
    void StartWithBest(int best) {
        if (best > 0)
            Common::PlayerPrefsStream::GetInstance().SetIntValue("bst_scr", best);
        StartScene();
        scores = scene->Resolve<IArcadeScoreStream>();
    }
    int StoredBest() { return Common::PlayerPrefsStream::GetInstance().GetIntValue("bst_scr", -1); }
    std::shared_ptr<IArcadeScoreStream> scores;
};

TEST_F(ScoreTest, AFreshInstallStartsFromNothing) {
    StartWithBest(0);
    EXPECT_EQ(score.Values(), (std::vector<ScoreData>{ScoreData(0, 0, 0, false)}));
    // Starting with a best of 0 must not write the key.
    EXPECT_EQ(StoredBest(), -1);
    EXPECT_EQ(ScoreData(12, 40, 5, true).ToString(), "Current: 12, Best: 40, Scored: 5, Grouped: True");
}

TEST_F(ScoreTest, OneFramesRemovedObjectsAddUpToOneGroupedValue) {
    StartWithBest(100);
    score.recorder->Clear();
    scores->ScoreTmp(10);
    scores->ScoreTmp(20);
    scores->ScoreTmp(5);
    EXPECT_TRUE(score.Values().empty());
    // Publishes 10 + 20 + 5 = 35 as one grouped value and empties the sum, which is why the second
    // call adds nothing.
    scores->ValidateTmp();
    scores->ValidateTmp();  // a frame without removed objects publishes nothing
    // A direct score is added to the running total: 35 + 50 = 85, still below the best of 100.
    scores->Score(50);
    EXPECT_EQ(score.Values(),
              (std::vector<ScoreData>{ScoreData(35, 100, 35, true), ScoreData(85, 100, 50, false)}));
}

TEST_F(ScoreTest, TheBestIsWrittenTheMomentItIsBeaten) {
    StartWithBest(40);
    scores->Score(40);  // equal: no write
    EXPECT_EQ(StoredBest(), 40);
    EXPECT_EQ(score.Values().back(), ScoreData(40, 40, 40, false));
    Common::PlayerPrefsStream::GetInstance().SetIntValue("bst_scr", 7);  // so that a write shows
    // The total of 41 beats the 40 the stream holds, so 41 replaces the 7 planted above.
    scores->Score(1);
    EXPECT_EQ(StoredBest(), 41);
    EXPECT_EQ(score.Values().back(), ScoreData(41, 41, 1, false));
    // A later late subscriber sees the latest value at once.
    auto late = Testing::Record(scores);
    EXPECT_EQ(late.Values(), (std::vector<ScoreData>{ScoreData(41, 41, 1, false)}));
}

TEST_F(ScoreTest, LevelCreditsCountTheLevelsCollectiblesOnly) {
    StartScene();
    auto user = StartPlaying(1);
    EXPECT_EQ(credits.Values(), (std::vector<int>{0, 0}));  // first value, then the level start
    user->CreditRewardReceived(1);
    user->CreditRewardReceived(1);
    user->VideoRewardReceived(10, Ads::RewardedAdSourceType{"Regular", true, false, 0});
    user->DailyBonusReceived(25);
    // The two single rewards give 1 and 2; the video's 10 and the daily bonus of 25 publish
    // nothing.
    EXPECT_EQ(credits.Values(), (std::vector<int>{0, 0, 1, 2}));

    scene->Resolve<ILevelFailedWrapper>()->Failed();
    // Ends the choice without waiting for its countdown, so only the outro remains to be stopped.
    forceQuit->Press();
    looseOutro->playing = false;
    Steps(2);
    EXPECT_EQ(credits.Values().back(), 0);  // the flow's end, then the next level's start
    EXPECT_EQ(initialized.Values().size(), 2u);
    user->CreditRewardReceived(3);
    // 3 and not 5: the 2 credits of the lost level are gone from the count.
    EXPECT_EQ(credits.Values().back(), 3);
}

}  // namespace
}  // namespace FlowTesting
