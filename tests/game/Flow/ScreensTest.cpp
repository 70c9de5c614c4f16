/*
 * Checks what the level scene's screen components show while the real flow runs behind them. Add
 * builds each component on its own object in a small engine scene, injects it and switches it on,
 * and the tests then read texts, fills, visibility and clips. Input comes through the same streams
 * and doubles the flow tests use, plus a language stream. Time passes through Frames, which
 * advances the flow and the engine scene together, so animation and countdown expectations are
 * worked out from frame count times frame length.
 */
#include "tests/game/Flow/FlowHarness.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/Common/Settings/ILanguageSelectionStream.h"
#include "framework/Common/User/User.h"
#include "framework/Localization/LocalizationManager.h"
#include "game/Flow/AnimationDataOutro.h"
#include "game/Flow/Screens/EndOfGameTimingBehaviours.h"
#include "game/Flow/Screens/LevelProgressBehaviour.h"
#include "game/Flow/Screens/ScoreAnimationBehaviour.h"
#include "game/Flow/Screens/ScoreDisplays.h"
#include "game/Flow/Screens/TMPCongratulationBehaviour.h"
#include "game/Flow/Screens/TMPLatticeLevelIndexBehaviour.h"
#include "game/Flow/Screens/TMPLevelIndexBehaviour.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace FlowTesting {
namespace {

// One subject serves both language interfaces, so a single OnNext reaches components whichever of
// the two they listen to.
class Languages : public Common::Rx::SubjectStream<std::string>,
                  public Common::User::ILanguageSelectionStream,
                  public Common::User::IUserLanguageSelectedStream {
public:
    using Common::Rx::SubjectStream<std::string>::Subscribe;
};

// The level scene with screen components on a live engine scene, injected as the game does.
class ScreensTest : public FlowTest {
protected:
    // Starts the scene right away with three platforms and five balls, so tests here cannot change
    // the authored members beforehand as plain flow tests can.
    void SetUp() override {
        FlowTest::SetUp();
        StartScene(3, 5);
        world = std::make_unique<Engine::Scene>("screens");
    }
    void TearDown() override {
        // The components subscribe to streams of the level scene, so they are destroyed while that
        // scene still exists; the base TearDown then removes it.
        world.reset();
        // The localization manager is process-wide; without the reset, a table set by one test
        // would still be there in the next.
        Localization::LocalizationManager::Instance().Reset();
        FlowTest::TearDown();
    }
    // Adds a component to a new object, injects it, then enables it so that it subscribes.
    template <class C, class... Args>
    C& Add(Args&&... args) {
        Engine::GameObject& object = world->CreateGameObject("screen");
        // Inactive from the start, since the component must not be enabled before its dependencies
        // have been injected.
        object.SetActive(false);
        // Every object gets a text and an image whether its component needs them or not. Right
        // after an Add, texts.back() and images.back() therefore belong to that component; the
        // pointers are valid as long as world lives.
        texts.push_back(&object.AddComponent<Engine::UI::Text>());
        images.push_back(&object.AddComponent<Engine::UI::Image>());
        C& component = object.AddComponent<C>(std::forward<Args>(args)...);
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
        // has a return value.
        EXPECT_TRUE(injector().Inject(component));
        object.SetActive(true);
        return component;
    }
    Di::Container& injector() {
        // Built on first use and then shared, so all components in a test resolve from one child
        // container. It adds the language streams, which the level scene does not bind in this
        // harness.
        if (!_injector) {
            _injector = scene->CreateSubContainer();
            _injector->Bind<Common::User::ILanguageSelectionStream>().FromInstance(languages);
            _injector->Bind<Common::User::IUserLanguageSelectedStream>().FromInstance(languages);
            EXPECT_TRUE(_injector->Start());
        }
        return *_injector;
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            // The frame loop goes first, so timers and streams have moved on before the components
            // update and show the result of the same frame.
            Testing::FrameLoop::Step(seconds);
            world->Update();
            world->LateUpdate();
        }
    }

    std::unique_ptr<Engine::Scene> world;
    std::shared_ptr<Languages> languages = std::make_shared<Languages>();
    std::vector<Engine::UI::Text*> texts;
    std::vector<Engine::UI::Image*> images;
    std::unique_ptr<Di::Container> _injector;
};

// The rows assume three platforms. A done marker shows once the level is past its index. The
// active marker ignores its index and shows while current is below 3, so it disappears on the
// bonus platform. A next marker shows for an index that is still ahead and below 3: index 2 does
// with current 1, index 3 does not.
TEST(LevelProgressBehaviourTest, EachMarkerShowsInItsState) {
    using State = LevelProgressBehaviour::State;
    struct Case {
        State state;
        int index;
        int current;
        bool visible;
    };
    const Case cases[] = {
        {State::Done, 0, 1, true},   {State::Done, 1, 1, false},   {State::Done, 2, 1, false},
        {State::Active, 0, 2, true}, {State::Active, 0, 3, false},  // the bonus platform
        {State::Next, 2, 1, true},   {State::Next, 1, 1, false},   {State::Next, 3, 1, false},
    };
    for (const Case& c : cases) {
        const LevelProgressData data{{}, 3, c.current, 0.5f};
        EXPECT_EQ(LevelProgressBehaviour::IsVisible(c.state, c.index, data), c.visible)
            << static_cast<int>(c.state) << " index " << c.index << " current " << c.current;
    }
}

TEST_F(ScreensTest, ProgressMarkersFollowTheLevel) {
    StartPlaying(2);
    Engine::GameObject& fill = world->CreateGameObject("fill");
    auto& active = Add<LevelProgressBehaviour>(0, LevelProgressBehaviour::State::Active, &fill.Transform());
    auto& done = Add<LevelProgressBehaviour>(0, LevelProgressBehaviour::State::Done);
    auto& next = Add<LevelProgressBehaviour>(2, LevelProgressBehaviour::State::Next);
    // Visibility is already right on subscription: at platform 0 nothing is done, and platform 2
    // is still to come.
    EXPECT_TRUE(active.GameObject().ActiveSelf());
    EXPECT_FALSE(done.GameObject().ActiveSelf());
    EXPECT_TRUE(next.GameObject().ActiveSelf());

    auto levelProgress = scene->Resolve<ILevelProgressStream>();
    levelProgress->Progress(0.25f);
    // The fraction scales the fill on all three axes, not just along its length.
    EXPECT_EQ(fill.Transform().LocalScale(), glm::vec3(0.25f));
    // With three platforms, index 3 lies beyond the ordinary ones, so just the done marker stays.
    levelProgress->Start(3);  // the bonus platform
    EXPECT_FALSE(active.GameObject().ActiveSelf());
    EXPECT_TRUE(done.GameObject().ActiveSelf());
    EXPECT_FALSE(next.GameObject().ActiveSelf());
}

TEST_F(ScreensTest, ScoreTextsAndTheBestScoreMarker) {
    StartPlaying(1);
    // The flag picks the value: false follows the current score and true the best one.
    Add<ArcadeScoreBehaviour>(false);
    Engine::UI::Text* currentText = texts.back();
    Add<ArcadeScoreBehaviour>(true);
    Engine::UI::Text* bestText = texts.back();
    auto& marker = Add<ArcadeBestScoreActivationBehaviour>();
    EXPECT_EQ(currentText->GetText(), "0");
    EXPECT_EQ(bestText->GetText(), "0");
    EXPECT_TRUE(marker.GameObject().ActiveSelf()) << "a fresh install: 0 is the best";

    auto scores = scene->Resolve<IArcadeScoreStream>();
    scores->Score(20);
    EXPECT_EQ(currentText->GetText(), "20");
    EXPECT_EQ(bestText->GetText(), "20");
    EXPECT_TRUE(marker.GameObject().ActiveSelf());

    scene->Resolve<ILevelFailedWrapper>()->Failed();
    // Quitting at once skips the three-second wait, so a couple of short frames are enough for the
    // flow to end.
    forceQuit->Press();
    looseOutro->playing = false;
    // A marker text: if the component wrote the unchanged best score again, "20" would replace it.
    bestText->SetText("untouched");
    Frames(2, 0.1);
    ASSERT_EQ(results.Values().back(), EndGameFlowEndedResult::Lost);
    EXPECT_EQ(currentText->GetText(), "0");
    EXPECT_EQ(bestText->GetText(), "untouched") << "the best did not change: its text is not written again";
    // The new run stands at 0 while the best is 20, so the current score is no longer the best.
    EXPECT_FALSE(marker.GameObject().ActiveSelf());
    scores->Score(5);
    EXPECT_EQ(currentText->GetText(), "5");
}

TEST(CreditsGainOnLevelBehaviourTest, MultipliedCountsRoundHalvesToEven) {
    struct Case {
        int count;
        float multiplier;
        int shown;
    };
    for (const Case& c : {Case{1, 2.5f, 2}, Case{3, 2.5f, 8}, Case{2, 2.0f, 4}, Case{1, 1.5f, 2},
                          Case{5, 0.5f, 2}, Case{0, 2.5f, 0}, Case{7, 1.3f, 9}})
        EXPECT_EQ(CreditsGainOnLevelBehaviour::Multiplied(c.count, c.multiplier), c.shown)
            << c.count << " x " << c.multiplier;
}

TEST_F(ScreensTest, LevelCreditsShowPlainOrMultiplied) {
    auto user = StartPlaying(1);
    Add<CreditsGainOnLevelBehaviour>(false, 1.0f);
    Engine::UI::Text* plain = texts.back();
    Add<CreditsGainOnLevelBehaviour>(true, 2.5f);
    Engine::UI::Text* doubled = texts.back();
    user->CreditRewardReceived(1);
    EXPECT_EQ(plain->GetText(), "1");
    EXPECT_EQ(doubled->GetText(), "2");
    user->CreditRewardReceived(2);
    EXPECT_EQ(plain->GetText(), "3");
    // The total is multiplied, not each gain: 3 x 2.5 = 7.5 shows 8, whereas adding the separately
    // rounded gains, 2 and 5 x 1 = 5, would give 7.
    EXPECT_EQ(doubled->GetText(), "8");
}

TEST_F(ScreensTest, FloatingPointsComeFromAPoolAndGoBack) {
    Engine::GameObject& templates = world->CreateGameObject("template");
    templates.AddComponent<Engine::UI::RectTransform>();
    templates.AddComponent<Engine::UI::Text>();
    // The template is inactive so that it is not itself a visible text on the screen.
    templates.SetActive(false);
    Engine::GameObject& colour = world->CreateGameObject("score colour");
    auto& scoreText = colour.AddComponent<Engine::UI::Text>();
    scoreText.SetColor({1, 0, 0, 1});
    // The two components differ in the last flag only: with true both points made below get a
    // text, with false just one of them does.
    auto& allTexts = Add<ScoreAnimationBehaviour>(&templates, &scoreText, 0.5f, true);
    auto& singles = Add<ScoreAnimationBehaviour>(&templates, &scoreText, 0.5f, false);
    EXPECT_EQ(allTexts.TextsShown(), 0u) << "no +0 for the first value";

    auto scores = scene->Resolve<IArcadeScoreStream>();
    // Points gained through the temporary score and points scored directly are two separate gains,
    // so two texts float at once.
    scores->ScoreTmp(7);
    scores->ValidateTmp();
    scores->Score(50);
    EXPECT_EQ(allTexts.TextsShown(), 2u);
    EXPECT_EQ(singles.TextsShown(), 1u);
    Engine::GameObject& shown = allTexts.Transform().GetChild(0).GameObject();
    EXPECT_EQ(shown.GetComponent<Engine::UI::Text>()->GetText(), "+7");
    // The colour is taken from the score text, not from the template.
    EXPECT_EQ(shown.GetComponent<Engine::UI::Text>()->Color(), (Engine::Color{1, 0, 0, 1}));
    // Two at once stand side by side, not on the same spot.
    const Engine::GameObject& beside = allTexts.Transform().GetChild(1).GameObject();
    const glm::vec2 first = shown.GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
    const glm::vec2 second = beside.GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
    EXPECT_EQ(second.y, first.y);
    EXPECT_GT(std::abs(second.x - first.x), 10.0f);
    // 4 x 0.1 = 0.4 s is still inside the 0.5 s a text lasts; the two frames further down bring it
    // to 0.6 s and past the end.
    Frames(4, 0.1);
    EXPECT_EQ(allTexts.TextsShown(), 2u);
    Frames(2, 0.1);
    EXPECT_EQ(allTexts.TextsShown(), 0u);
    EXPECT_EQ(singles.TextsShown(), 0u);

    // Popup after popup holds nothing once its text is back: a long run does not grow.
    for (int round = 0; round < 50; ++round) {
        scores->Score(1);
        // Six frames make 0.6 s, longer than a text lasts, so each round finishes before the next
        // one scores.
        Frames(6, 0.1);
    }
    EXPECT_EQ(allTexts.TextsShown(), 0u);
    EXPECT_EQ(allTexts.PendingReturns(), 0u);
    EXPECT_EQ(singles.PendingReturns(), 0u);
    scores->Score(1);
    // Shows that the zeros above mean something: a text that is still floating does count as a
    // pending return.
    EXPECT_EQ(allTexts.PendingReturns(), 1u);
}

TEST_F(ScreensTest, TheCountdownsRestartAtEachEndAndStopWithTheFlow) {
    StartPlaying(1);
    Add<EndOfGameTimingTextBehaviour>();
    Engine::UI::Text* seconds = texts.back();
    auto& fill = Add<EndOfGameTimingImageFillBehaviour>(false);
    Engine::UI::Image* fillImage = images.back();
    auto& inverse = Add<EndOfGameTimingImageFillBehaviour>(true);
    Engine::UI::Image* inverseImage = images.back();
    (void)fill;
    (void)inverse;

    // The countdown shows its full value as soon as the level fails, before any frame has passed.
    scene->Resolve<ILevelFailedWrapper>()->Failed();
    EXPECT_EQ(seconds->GetText(), "3");
    EXPECT_FLOAT_EQ(fillImage->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(inverseImage->FillAmount(), 1.0f);
    Frames(1, 0.5);
    EXPECT_EQ(seconds->GetText(), "3");  // 2.5 rounded up
    // After one frame of 0.5 s, 2.5 of 3 s remain. The plain image shows the share that is left
    // and the inverse one the share that is spent.
    EXPECT_FLOAT_EQ(fillImage->FillAmount(), 2.5f / 3.0f);
    EXPECT_FLOAT_EQ(inverseImage->FillAmount(), 0.5f / 3.0f);
    Frames(6, 0.5);                      // the choice times out at 3 s; the outro plays on
    EXPECT_EQ(seconds->GetText(), "0");  // -0.5 rounded up
    // By now 3.5 s have passed, so the raw share would be -0.5 / 3; the fill stays at 0.
    EXPECT_FLOAT_EQ(fillImage->FillAmount(), 0.0f);
    looseOutro->playing = false;
    Frames(1, 0.5);
    ASSERT_EQ(results.Values().size(), 1u);
    const std::string stopped = seconds->GetText();
    // Another 1.5 s after the flow has ended must not move the text, so the countdown really
    // stopped and is not merely hidden by the limit at zero.
    Frames(3, 0.5);
    EXPECT_EQ(seconds->GetText(), stopped);
}

TEST_F(ScreensTest, TheCountdownWaitsWhileAnAdCoversTheScreen) {
    StartPlaying(1);
    Add<EndOfGameTimingTextBehaviour>();
    Engine::UI::Text* seconds = texts.back();
    Add<EndOfGameTimingImageFillBehaviour>(false);
    Engine::UI::Image* fillImage = images.back();

    scene->Resolve<ILevelFailedWrapper>()->Failed();
    Frames(1, 0.5);
    interstitialShown->OnNext(Rx::Unit{});
    // Eight frames are 4 s, more than the whole countdown. Had it kept running under the ad it
    // would have timed out, yet it still stands at 2.5 s.
    Frames(8, 0.5);
    EXPECT_EQ(seconds->GetText(), "3");
    EXPECT_FLOAT_EQ(fillImage->FillAmount(), 2.5f / 3.0f);
    interstitialHidden->OnNext(Rx::Unit{});
    // The count resumes where it stopped: 2.5 - 1.0 = 1.5 s, shown as 2 after rounding up, with
    // half of the fill left.
    Frames(2, 0.5);
    EXPECT_EQ(seconds->GetText(), "2");
    EXPECT_FLOAT_EQ(fillImage->FillAmount(), 1.5f / 3.0f);
}

TEST_F(ScreensTest, AScoreClipPlaysForEveryScoreAndEveryFilteredCreditMovement) {
    auto user = StartPlaying(1);
    Engine::GameObject& animated = world->CreateGameObject("animated");
    auto& animation = animated.AddComponent<Engine::Animation>();
    // The clip has keys at 0 s and 1 s and so lasts one second, which the frame count at the end
    // of the test depends on.
    auto clip = Engine::AnimationClip::FromJson(
        nlohmann::json::parse(
            R"({"name": "Score", "curves": [{"property": "scale.x", "keys": [[0, 1], [1, 2]]}]})"),
        "test");
    ASSERT_TRUE(clip) << clip.Error();
    animation.AddClip(std::make_shared<const Engine::AnimationClip>(std::move(clip).Value()));
    Add<ArcadeScoreAnimatorController>(&animation);
    EXPECT_TRUE(animation.IsPlaying("Score"));  // the current score on subscription
    // Stops the clip started by the subscription; otherwise the checks below could not tell a new
    // start from the old one.
    animation.Stop();
    // Filtered to one reason for credit movements: the daily bonus has another and leaves the clip
    // still, while the level reward starts it.
    Add<CreditCountAnimatorController>(&animation, true, Common::User::CreditMovementReason::Progression);
    user->DailyBonusReceived(3);
    EXPECT_FALSE(animation.IsPlaying("Score"));
    user->CreditRewardReceived(1);
    EXPECT_TRUE(animation.IsPlaying("Score"));

    // The outro adapter plays from the start and reports the player.
    AnimationDataOutro outro(Common::AnimationData{&animation, "Score"});
    animation.Stop();
    outro.Play();
    EXPECT_TRUE(outro.IsPlaying());
    // 12 x 0.1 = 1.2 s runs past the one-second clip, so the adapter must report the player as
    // finished.
    Frames(12, 0.1);
    EXPECT_FALSE(outro.IsPlaying());
}

TEST_F(ScreensTest, TheCongratulationDrawsOneOfItsTextsAndFollowsTheLanguage) {
    auto& localization = Localization::LocalizationManager::Instance();
    localization.SetTable("en", {{"Congrats/1", "Nice"},
                                 {"Congrats/2", "Great"},
                                 {"Congrats/3", "Superb"},
                                 {"Congrats/Default", "Well done"}});
    StartPlaying(1);
    Engine::GameObject& copy = world->CreateGameObject("copy");
    auto& duplicate = copy.AddComponent<Engine::UI::Text>();
    // The range 1 to 4 leaves out its upper end: the terms tried are Congrats/1 to Congrats/3. A
    // draw of 4 would find no term, show "Well done" and fail the set comparison below.
    Add<Theme::Gameplay::TMPCongratulationBehaviour>("Congrats/{0}", "Congrats/Default", 1, 4, &duplicate);
    Engine::UI::Text* text = texts.back();
    languages->OnNext("en");
    EXPECT_EQ(text->GetText(), "") << "nothing before the first completed level";
    std::set<std::string> shown;
    // Forty draws from three texts make it very unlikely that one of them never turns up.
    for (int i = 0; i < 40; ++i) {
        scene->Resolve<ILevelCompleteWrapper>()->Complete();
        shown.insert(text->GetText());
        // The second text must follow at every draw; a separate draw for the copy would soon
        // differ.
        EXPECT_EQ(duplicate.GetText(), text->GetText());
    }
    EXPECT_EQ(shown, (std::set<std::string>{"Nice", "Great", "Superb"}));

    // A term the tables lack shows the fallback, not the term itself.
    Add<Theme::Gameplay::TMPCongratulationBehaviour>("Missing/{0}", "Congrats/Default", 1, 2);
    Engine::UI::Text* fallback = texts.back();
    languages->OnNext("en");
    // The range 1 to 2 leaves Missing/1 as the sole candidate, so the fallback is certain without
    // repeated draws.
    scene->Resolve<ILevelCompleteWrapper>()->Complete();
    EXPECT_EQ(fallback->GetText(), "Well done");
}

TEST_F(ScreensTest, LevelNumbersReadFromOneInsideTheTermOfTheirKind) {
    using Common::LevelDesign::Level;
    using Lattice = Common::LevelDesign::TMPLatticeLevelIndexBehaviour;
    Localization::LocalizationManager::Instance().SetTable("en", {{"Level/Number", "Level {0}"}});
    StartPlaying(0);
    Add<Common::LevelDesign::TMPLevelIndexBehaviour>("Level/Number", 1);
    Engine::UI::Text* keyed = texts.back();
    Add<Common::LevelDesign::TMPLevelIndexBehaviour>("", 1);
    Engine::UI::Text* bare = texts.back();
    Engine::GameObject& copy = world->CreateGameObject("copy");
    auto& duplicate = copy.AddComponent<Engine::UI::Text>();
    Add<Lattice>(std::vector<Lattice::LevelText>{{"Level/Hard", Level::LatticeType::hard}}, "Level/Number", 1,
                 &duplicate);
    Engine::UI::Text* lattice = texts.back();
    Add<Lattice>(std::vector<Lattice::LevelText>{{"Level/Hard", Level::LatticeType::hard}}, "", 1);
    Engine::UI::Text* latticeBare = texts.back();
    // Sent after the components are in place, so all four are listening when the language arrives.
    languages->OnNext("en");
    Frames(1, 0.1);
    // The first level has index 0 and the argument 1 is added to it, giving 1 both inside a term
    // and on its own.
    EXPECT_EQ(keyed->GetText(), "Level 1");
    EXPECT_EQ(bare->GetText(), "1");
    EXPECT_EQ(lattice->GetText(), "Level 1");  // no entry for a normal level: the default term
    EXPECT_EQ(duplicate.GetText(), "Level 1");
    EXPECT_EQ(latticeBare->GetText(), "1");

    // Built without a scene or injection, since KeyFor needs just the list of terms and the
    // default.
    const Lattice chooser(
        {{"Level/Hard", Level::LatticeType::hard}, {"Level/Easy", Level::LatticeType::easy}}, "Level/Number");
    EXPECT_EQ(chooser.KeyFor(Level::LatticeType::hard), "Level/Hard");
    EXPECT_EQ(chooser.KeyFor(Level::LatticeType::easy), "Level/Easy");
    // The list has no entry for medium, so the default term is chosen rather than a neighbouring
    // difficulty.
    EXPECT_EQ(chooser.KeyFor(Level::LatticeType::medium), "Level/Number");
}

}  // namespace
}  // namespace FlowTesting
