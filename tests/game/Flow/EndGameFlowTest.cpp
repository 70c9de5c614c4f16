/*
 * The end of a level is driven from a win or a loss through the player's choice, the outro and the
 * reported result. Win or Lose starts a flow; then the timer, a force quit or a rewarded video
 * ends the choice, and the result comes only after the outro has stopped. Tests therefore press or
 * step, call VideoEnds if a video was asked for, then OutrosStop, and step again before reading
 * results. Recorders and the view log keep growing over a test, so tests with several flows clear
 * them or count on from earlier values.
 */
#include "tests/game/Flow/FlowHarness.h"

#include "engine/core/Scene.h"
#include "engine/render/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiFactory.h"
#include "framework/Common/UI/Widgets/AnimationPreClickDown.h"
#include "framework/Common/User/User.h"
#include "framework/ViewManager/ViewByClickStream.h"

#include <functional>

namespace FlowTesting {
namespace {

using ViewManager::ViewConstants;
using Result = EndGameFlowEndedResult;

class EndGameFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        StartScene();
        user = StartPlaying(2);
        // Starting the scene and the level may log views too, and the step lists below are
        // compared with the whole log.
        views->log.clear();
    }
    void Win() { scene->Resolve<ILevelCompleteWrapper>()->Complete(); }
    void Lose() { scene->Resolve<ILevelFailedWrapper>()->Failed(); }
    enum class Outcome { Watched, Closed, NotShown };
    // False stands for a video that was not shown; one that was closed early needs the other
    // overload.
    void VideoEnds(bool watched, bool simpleFlow = false) {
        VideoEnds(watched ? Outcome::Watched : Outcome::NotShown, simpleFlow);
    }
    // A closed video was on screen (wasShown) without being watched to its end (hasReward).
    void VideoEnds(Outcome video, bool simpleFlow = false) {
        // The outcome carries the latest request back as its source, as an answer to it, or an
        // empty source if nothing was asked for.
        Ads::RewardedAdSourceType source = rewardedRequests.Values().empty()
                                               ? Ads::RewardedAdSourceType{}
                                               : rewardedRequests.Values().back();
        // Overrides the request's own flag. True marks an outcome of the dedicated rewarded view,
        // which the flow must not take as its answer.
        source.simpleFlow = simpleFlow;
        // The first flag is the reward and the third whether the video was shown, so Closed sends
        // false, false, true.
        rewardedOutcomes->OnNext({video == Outcome::Watched, false, video != Outcome::NotShown, source, 0});
    }
    // Results are held back until this is called, after a doubled win as well. A step must follow
    // for the flow to notice.
    void OutrosStop() {
        winOutro->playing = false;
        looseOutro->playing = false;
    }

    std::shared_ptr<Common::User::User> user;
};

TEST_F(EndGameFlowTest, EachEndingRunsItsStepsInOrder) {
    enum class Choice { Timer, Quit, Video };
    struct Case {
        const char* name;
        bool win;
        Choice choice;
        Outcome video;  // the video's outcome, when one was asked for
        Result result;
        std::vector<std::string> steps;
    };
    // Choosing the video turns input off and its end turns it on again, so these lists have one
    // more off and on pair than the timer and quit cases, ahead of the pair around the outro.
    const std::vector<std::string> videoWin = {"view 2",   "input off", "input on", "input off",
                                               "play win", "input on",  "view 0"};
    const std::vector<std::string> videoLoss = {"view 6",     "input off", "input on", "input off",
                                                "play loose", "input on",  "view 0"};
    // Only a watched video changes the ending: a win plays the double outro and goes to view 1,
    // and a loss becomes Continue but still plays the loose outro and goes to view 0. An unwatched
    // video ends like the timer or a quit.
    const Case cases[] = {
        {"win, timer",
         true,
         Choice::Timer,
         Outcome::NotShown,
         Result::Won,
         {"view 2", "input off", "play win", "input on", "view 0"}},
        {"loss, force quit",
         false,
         Choice::Quit,
         Outcome::NotShown,
         Result::Lost,
         {"view 6", "input off", "play loose", "input on", "view 0"}},
        {"win, video watched",
         true,
         Choice::Video,
         Outcome::Watched,
         Result::Won,
         {"view 2", "input off", "input on", "input off", "play win double", "input on", "view 1"}},
        {"loss, video watched", false, Choice::Video, Outcome::Watched, Result::Continue, videoLoss},
        {"win, video not shown", true, Choice::Video, Outcome::NotShown, Result::Won, videoWin},
        {"loss, video not shown", false, Choice::Video, Outcome::NotShown, Result::Lost, videoLoss},
        // Shown but closed before its end: no reward, so the plain ending with its interstitial.
        {"win, video closed", true, Choice::Video, Outcome::Closed, Result::Won, videoWin},
        {"loss, video closed", false, Choice::Video, Outcome::Closed, Result::Lost, videoLoss},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one scene, and the lists are compared whole, so the records of the case
        // before must go.
        views->log.clear();
        results.recorder->Clear();
        interstitials.recorder->Clear();
        rewardedRequests.recorder->Clear();
        c.win ? Win() : Lose();
        Steps(1);
        if (c.choice == Choice::Video) {
            rewardedButton->Press();
            ASSERT_EQ(rewardedRequests.Values().size(), 1u);
            VideoEnds(c.video);
        } else if (c.choice == Choice::Quit) {
            forceQuit->Press();
        } else {
            // The timer counts game seconds at 60 frames each, and the extra frame carries it past
            // the limit.
            Steps(Timing * 60 + 1);
        }
        // Several frames pass with the outro still playing, to show that its stop and not the
        // passing of time releases the result.
        Steps(3);
        EXPECT_TRUE(results.Values().empty()) << "the flow waits for the outro";
        OutrosStop();
        Steps(1);
        EXPECT_EQ(views->log, c.steps);
        EXPECT_EQ(results.Values(), (std::vector<Result>{c.result}));
        // Watching the video to its end spares the player the interstitial; each other ending has
        // exactly one.
        EXPECT_EQ(interstitials.Values().size(), c.video == Outcome::Watched ? 0u : 1u);
        for (const auto& [view, action] : views->asked)
            EXPECT_EQ(action, ViewManager::Action::Auto);
    }
}

// The view manager shows the board at once, as the game's does: the board begins the level on it.
TEST_F(EndGameFlowTest, ADoubledWinBeginsTheNextLevelOnceAndFromItsFirstTry) {
    // Answers a request for the board with the view change itself, inside the request. This is
    // what could make the level begin twice, once from the view and once from the result.
    views->onAsk = [this](int view) {
        if (view == ViewConstants::Gameboard)
            viewChanges->Change(ViewConstants::Gameboard, ViewConstants::EndOfGame);
    };
    viewChanges->Change(ViewConstants::Gameboard, ViewConstants::Splash);
    ASSERT_EQ(begins.Values().size(), 1u);
    // Kept as a copy, because the list it is read from grows when the next level begins.
    const LevelStartData won = begins.Values().back();

    Win();
    Steps(1);
    rewardedButton->Press();
    VideoEnds(Outcome::Watched);
    OutrosStop();
    Steps(2);
    ASSERT_EQ(results.Values(), (std::vector<Result>{Result::Won}));
    // The first begin is still in the list, so two means a single new one.
    ASSERT_EQ(begins.Values().size(), 2u) << "one begin, of the next level";
    const LevelStartData next = begins.Values().back();
    EXPECT_EQ(next.LevelIndex(), won.LevelIndex() + 1);
    EXPECT_EQ(next.NbTry(), 0);
    // The level that begins must be the one initialized last, not an older or a separately built
    // one.
    EXPECT_EQ(next, initialized.Values().back());
}

TEST_F(EndGameFlowTest, TheRewardedRequestsNameTheirPlacementAndAmount) {
    user->CreditRewardReceived(1);  // collectibles of the level, reason Progression
    user->CreditRewardReceived(2);
    user->VideoRewardReceived(5, Ads::RewardedAdSourceType{"Regular", true, false, 0});  // not counted
    Win();
    Steps(1);
    // The second rewarded button has to make the same request as the first. The amount is 1 + 2 =
    // 3 from the level's collectibles, without the 5 from the video.
    secondRewardedButton->Press();
    ASSERT_EQ(rewardedRequests.Values().size(), 1u);
    EXPECT_EQ(rewardedRequests.Values()[0],
              (Ads::RewardedAdSourceType{"EndOfGameDoubleDiamonds", false, true, 3}));
    // Ends the first flow before the loss, since an end reported during a flow is ignored.
    VideoEnds(true);
    OutrosStop();
    Steps(2);

    Lose();
    Steps(1);
    rewardedButton->Press();
    ASSERT_EQ(rewardedRequests.Values().size(), 2u);
    EXPECT_EQ(rewardedRequests.Values()[1], (Ads::RewardedAdSourceType{"EndOfGameRetry", false, true, 0}));
}

TEST_F(EndGameFlowTest, OnlyTheFirstChoiceCountsAndEarlierPressesNone) {
    rewardedButton->Press();  // before the flow: nothing
    forceQuit->Press();
    Win();
    Steps(1);
    // The presses made before the win were not kept and do not choose for the new flow.
    EXPECT_TRUE(rewardedRequests.Values().empty());
    rewardedButton->Press();
    forceQuit->Press();             // ignored: the video was chosen
    secondRewardedButton->Press();  // ignored too
    Steps(Timing * 60 + 10);        // the timer runs out meanwhile: ignored
    EXPECT_EQ(rewardedRequests.Values().size(), 1u);
    // Neither win outro has started, although the quit was pressed and the timer's whole time has
    // passed.
    EXPECT_EQ(winOutro->plays + winDoubleOutro->plays, 0);
    // One entry only: input went off when the video was chosen, and the ignored presses did not
    // switch it again.
    EXPECT_EQ(views->raycast, (std::vector<bool>{false}));

    VideoEnds(true, true);  // a video of the dedicated rewarded view does not end this wait
    Steps(2);
    EXPECT_EQ(winDoubleOutro->plays, 0);
    VideoEnds(true);
    // No frame is stepped in between, so the outro has to start while the outcome is being
    // delivered.
    EXPECT_EQ(winDoubleOutro->plays, 1);
    OutrosStop();
    Steps(1);
    EXPECT_EQ(results.Values(), (std::vector<Result>{Result::Won}));
}

TEST_F(EndGameFlowTest, TheTimerRunsInGameSecondsFromEachStart) {
    Lose();
    // Two frames short of the limit, and the three that follow go one past it. With a Timing of 5
    // that is 298 frames without the outro and 301 with it.
    Steps(Timing * 60 - 2);
    EXPECT_EQ(looseOutro->plays, 0);
    Steps(3);
    EXPECT_EQ(looseOutro->plays, 1);
    OutrosStop();
    Steps(1);

    // A new flow gets a new timer.
    Lose();
    // Time left over from the first flow would end this one early. The play count runs on, so it
    // must still be 1 here and become 2 after three more frames.
    Steps(Timing * 60 - 2);
    EXPECT_EQ(looseOutro->plays, 1);
    Steps(3);
    EXPECT_EQ(looseOutro->plays, 2);
}

TEST_F(EndGameFlowTest, TheTimerWaitsWhileAnAdCoversTheEndScreen) {
    Lose();
    Steps(60);  // 1 s of the choice gone
    interstitialShown->OnNext(Rx::Unit{});
    // Twice the full time passes under the ad, so a timer that kept running would have ended the
    // choice.
    Steps(Timing * 60 * 2);
    EXPECT_EQ(looseOutro->plays, 0);
    interstitialHidden->OnNext(Rx::Unit{});
    // The second used before the ad still counts: the timer goes on from where it stopped and does
    // not start again. With a Timing of 5 there are 60 + 238 frames so far, two short of 300.
    Steps((Timing - 1) * 60 - 2);
    EXPECT_EQ(looseOutro->plays, 0);
    Steps(3);
    EXPECT_EQ(looseOutro->plays, 1);
}

TEST_F(EndGameFlowTest, AnEndReportedDuringAFlowIsIgnored) {
    Win();
    Steps(1);
    // Neither replaces the running win nor waits behind it: the quit below ends the win, and no
    // loss follows.
    Lose();
    forceQuit->Press();
    OutrosStop();
    Steps(2);
    EXPECT_EQ(results.Values(), (std::vector<Result>{Result::Won}));
    EXPECT_EQ(looseOutro->plays, 0);
}

TEST_F(EndGameFlowTest, ScoreAndLevelCreditsFollowTheResults) {
    auto scores = scene->Resolve<IArcadeScoreStream>();
    scores->Score(30);
    user->CreditRewardReceived(1);
    ASSERT_EQ(credits.Values().back(), 1);

    Win();
    forceQuit->Press();
    OutrosStop();
    Steps(2);
    EXPECT_EQ(score.Values().back().Current(), 30) << "a won level keeps the score";
    // The credits belong to one level, so they return to 0 with the win while the score carries
    // on.
    EXPECT_EQ(credits.Values().back(), 0);

    Lose();
    Steps(1);
    // A watched video turns the loss into a continue, which is why the score survives here and not
    // after the next loss.
    rewardedButton->Press();
    VideoEnds(true);
    OutrosStop();
    Steps(2);
    ASSERT_EQ(results.Values().back(), Result::Continue);
    EXPECT_EQ(score.Values().back().Current(), 30) << "a continue keeps the score";

    Lose();
    forceQuit->Press();
    OutrosStop();
    Steps(2);
    ASSERT_EQ(results.Values().back(), Result::Lost);
    // The whole value is compared, not just Current(): after a real loss the 30 remains only in
    // the second place.
    EXPECT_EQ(score.Values().back(), ScoreData(0, 30, 0, false));
}

// The sets hold screen controls of any kind, as the end screens may show them.
class EndGameControlsTest : public EndGameFlowTest {
protected:
    // The scene starts once the controls are in the sets.
    void SetUp() override {
        // Skips EndGameFlowTest::SetUp on purpose, as that one starts the scene at once, before
        // the sets below are filled.
        FlowTest::SetUp();
        Engine::GameObject& canvas = Engine::UI::CreateCanvas(ui, "EndOfGame");
        plainButton = &Engine::UI::CreateUiElement(canvas, "Plain");
        plainButton->AddComponent<Engine::UI::Button>();
        panel = &Engine::UI::CreateUiElement(canvas, "Panel");
        pressDown = &Engine::UI::CreateUiElement(canvas, "PressDown");
        pressDown->AddComponent<Common::UI::AnimationPreClickDown>();
        using ViewManager::ViewByClickStream;
        // PressableOf decides by the kind of control what counts as a press: a click for a Button,
        // a pointer down for the others.
        moreForceQuit = {ViewByClickStream::PressableOf(*panel),
                         ViewByClickStream::PressableOf(*plainButton)};
        moreRewarded = {ViewByClickStream::PressableOf(*pressDown)};
        StartScene();
        user = StartPlaying(2);
    }
    // Calls the control's pointer-down handlers directly, without a release or a click, so it
    // shows which controls react to the press alone.
    static void PointerDown(Engine::GameObject& control) {
        Engine::UI::ExecuteEvents::Execute<Engine::UI::IPointerDownHandler>(
            &control, [](Engine::UI::IPointerDownHandler& handler) {
                Engine::PointerEventData data;
                handler.OnPointerDown(data);
            });
    }

    // Holds the controls that the raw pointers below refer to, so they are valid only as long as
    // this scene lives.
    Engine::Scene ui{"ui"};
    Engine::GameObject* plainButton = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::GameObject* pressDown = nullptr;
};

TEST_F(EndGameControlsTest, APressOnAnyControlOfASetChoosesAndAPointerDownOnAButtonDoesNot) {
    enum class Choice { None, Quit, Video };
    struct Case {
        const char* name;
        std::function<void()> press;
        Choice choice;
    };
    // The button appears twice: its click quits, while a bare pointer down on it must choose
    // nothing. Panel and button are in the force quit set, and the pre-click control is in the
    // rewarded set.
    const Case cases[] = {
        {"pointer down on a plain control", [&] { PointerDown(*panel); }, Choice::Quit},
        {"click of a plain button", [&] { plainButton->GetComponent<Engine::UI::Button>()->Press(); },
         Choice::Quit},
        {"pointer down on a pre-click control", [&] { PointerDown(*pressDown); }, Choice::Video},
        {"pointer down on a button, not its click", [&] { PointerDown(*plainButton); }, Choice::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewardedRequests.recorder->Clear();
        results.recorder->Clear();
        // The play count is not cleared between cases, so each one compares the difference.
        const int outros = winOutro->plays;
        Win();
        Steps(1);
        c.press();
        Steps(2);
        EXPECT_EQ(rewardedRequests.Values().size(), c.choice == Choice::Video ? 1u : 0u);
        EXPECT_EQ(winOutro->plays - outros, c.choice == Choice::Quit ? 1 : 0);
        // A video that was not shown leads to the plain win, so this case also ends with Won.
        if (c.choice == Choice::Video)
            VideoEnds(false);
        // Each flow has to finish before the next case, because a win reported during a running
        // flow would be ignored.
        if (c.choice == Choice::None)
            Steps(Timing * 60 + 1);  // the timer ends the choice
        OutrosStop();
        Steps(2);
        EXPECT_EQ(results.Values(), (std::vector<Result>{Result::Won}));
    }
}

}  // namespace
}  // namespace FlowTesting
