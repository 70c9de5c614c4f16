#include "game/Scene/VarnelGame.h"

#include "di/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/MemoryObscuredStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/User.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Theme/IThemeChangedStream.h"
#include "framework/Theme/ThemeDefinition.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "game/Flow/Interfaces/ILevelCompleteWrapper.h"
#include "game/Flow/Interfaces/ILevelFailedWrapper.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"
#include "game/Flow/Screens/ScoreAnimationBehaviour.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/ContentBundle.h"
#include "game/Scene/GameUiQuery.h"
#include "rx/CompositeDisposable.h"
#include "rx/FrameScheduler.h"

#include <gmock/gmock.h>
#include "support/GameLoop.h"
#include "support/GameProcessState.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using ViewIds = ViewManager::ViewConstants;

std::filesystem::path ContentDirectory() {
    return std::filesystem::path(VARNEL_CONTENT_DIR);
}

// The whole game scene on real content and real physics, driven frame by frame as the app does.
class VarnelGameTest : public testing::Test {
protected:
    void SetUp() override { Testing::FreshGameProcessState(); }
    void TearDown() override {
        loop.reset();
        game.reset();
        Testing::ClearGameProcessState();
        Localization::LocalizationManager::Instance().SetCurrentLanguageCode("en");
    }
    void Create() {
        VarnelGameSettings settings;
        settings.contentDirectory = ContentDirectory();
        auto created = VarnelGame::Create(settings);
        ASSERT_TRUE(created) << created.Error();
        game = std::move(created.Value());
    }
    // Presses a button the player could tap now and lets its click land.
    void Tap(const char* name) {
        auto* button = game->Ui().TappableButton(name);
        ASSERT_NE(button, nullptr) << name;
        button->Press();
        Frames(30);
    }
    std::string Shown(const char* element) const {
        const Engine::UI::Text* label = game->Ui().LabelOf(element);
        return label != nullptr ? label->GetText() : std::string("<no label ") + element + ">";
    }
    // The look `part` ("Done", "Active", "Next") of the progress bar's place `index`, or null.
    Engine::GameObject* Marker(int index, const char* part = nullptr) const {
        Engine::GameObject* bar = game->Ui().FindElement("PlatformMarkers");
        if (bar == nullptr)
            return nullptr;
        std::string path = "Platform" + std::to_string(index);
        if (part != nullptr)
            path += std::string("/") + part;
        Engine::Transform* found = bar->Transform().Find(path);
        return found != nullptr ? &found->GameObject() : nullptr;
    }
    // The app's frame loop on a fixed clock, with the scheduler hooked in after Update and LateUpdate.
    void Frames(int count) {
        if (!loop)
            loop = std::make_unique<Testing::GameLoop>(*game);
        loop->RunFrames(count);
    }

    std::unique_ptr<VarnelGame> game;
    std::unique_ptr<Testing::GameLoop> loop;
};

TEST_F(VarnelGameTest, StartsOnTheHomeScreenWithTheFirstPlatformAndPlayShowsTheBoard) {
    VarnelGameSettings settings;
    settings.contentDirectory = ContentDirectory();
    auto created = VarnelGame::Create(settings);
    ASSERT_TRUE(created) << created.Error();
    game = std::move(created.Value());
    Frames(30);
    EXPECT_EQ(game->Views().CurrentView(), ViewIds::Splash);
    // The first level's first platform is spawned before any input.
    EXPECT_GT(game->Game().Spawner().PlatformCount(), 0u);
    EXPECT_GT(game->Game().Spawner().NbObjectToCollide(), 0);
    // Only the shown view's controls take taps.
    EXPECT_EQ(game->Ui().TappableButton("ButtonNext"), nullptr);
    EXPECT_EQ(game->Ui().TappableButton("RewardedYes"), nullptr);
    auto* play = game->Ui().TappableButton("ButtonPlay");
    ASSERT_NE(play, nullptr);
    play->Press();
    Frames(2);
    EXPECT_EQ(game->Views().CurrentView(), ViewIds::Gameboard);
    EXPECT_EQ(game->Ui().TappableButton("ButtonPlay"), nullptr);
    EXPECT_TRUE(game->Game().Spawner().Simulating());
}

TEST_F(VarnelGameTest, TheBoardShowsTheLevelTheScoreTheMarkersAndTheBalls) {
    Create();
    LevelProgressData progress;
    auto watch = game->SceneContainer().Resolve<ILevelProgressStream>()->Subscribe(
        [&progress](const LevelProgressData& data) { progress = data; });
    Frames(30);
    Tap("ButtonPlay");
    ASSERT_EQ(game->Views().CurrentView(), ViewIds::Gameboard);
    EXPECT_EQ(Shown("LevelNumber"), "Level 1");
    EXPECT_EQ(Shown("Score"), "0");
    EXPECT_EQ(Shown("BestScore"), "Best 0");
    EXPECT_TRUE(game->Ui().FindElement("BestBadge")->ActiveSelf());  // 0 is the best so far

    // One place per platform of the level, the first being played, the others to come.
    ASSERT_GT(progress.nbPlatform, 1);
    for (int i = 0; i < progress.nbPlatform; ++i) {
        ASSERT_NE(Marker(i), nullptr);
        EXPECT_TRUE(Marker(i)->ActiveSelf()) << i;
        EXPECT_FALSE(Marker(i, "Done")->ActiveSelf()) << i;
        EXPECT_EQ(Marker(i, "Next")->ActiveSelf(), i > 0) << i;
    }
    EXPECT_FALSE(Marker(progress.nbPlatform)->ActiveSelf());
    EXPECT_TRUE(Marker(0, "Active")->ActiveSelf());

    // The ball counter follows the runtime's counter, text and fade.
    const Engine::TextLabel& counter = game->Game().BallCounter();
    EXPECT_EQ(Shown("BallCounter"), counter.Text());
    auto* counterGroup = game->Ui().FindElement("BallCounter")->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(counterGroup, nullptr);
    EXPECT_FLOAT_EQ(counterGroup->Alpha(), counter.Alpha());
    game->Game().BallCounter().SetAlpha(0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(counterGroup->Alpha(), 0.25f);

    auto& scene = game->SceneContainer();
    scene.Resolve<IArcadeScoreStream>()->Score(40);
    Frames(1);
    EXPECT_EQ(Shown("Score"), "40");
    EXPECT_EQ(Shown("BestScore"), "Best 40");
    // The points float up beside the score, then go back to their pool.
    auto* points = game->Ui().FindElement("ScorePoints")->GetComponent<ScoreAnimationBehaviour>();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->TextsShown(), 1u);
    Frames(60);
    EXPECT_EQ(points->TextsShown(), 0u);

    // A lost level: the failure screen counts the choice's seconds down, in text and ring.
    scene.Resolve<ILevelFailedWrapper>()->Failed();
    Frames(1);
    ASSERT_EQ(game->Views().CurrentView(), ViewIds::EndOfGameFailed);
    EXPECT_EQ(Shown("Countdown"), "5");
    Frames(60);
    EXPECT_EQ(Shown("Countdown"), "4");
    auto* ring = game->Ui().FindElement("CountdownRing")->Transform().Find("CountdownRingFill");
    ASSERT_NE(ring, nullptr);
    const float fill = ring->GameObject().GetComponent<Engine::UI::Image>()->FillAmount();
    EXPECT_GT(fill, 0.7f);
    EXPECT_LT(fill, 0.85f);
    watch.Dispose();
}

TEST_F(VarnelGameTest, TheAimHintShowsAsALevelBeginsAndFadesWhenThePlayerAims) {
    Create();
    Frames(30);
    Tap("ButtonPlay");
    auto* hint = game->Ui().FindElement("Hint")->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(hint, nullptr);
    Frames(30);
    EXPECT_FLOAT_EQ(hint->Alpha(), 1.0f);
    game->Launcher().Invoke(LaunchData({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, nullptr, false, true));
    Frames(30);
    EXPECT_FLOAT_EQ(hint->Alpha(), 0.0f);
}

TEST_F(VarnelGameTest, TheWinScreenShowsACongratulationTheLevelsCreditsAndTheirDouble) {
    Create();
    Frames(30);
    Tap("ButtonPlay");
    // Three credits picked up on the way.
    std::shared_ptr<Common::User::User> user;
    // No frame runs between subscribing and the null check, so the stream must hand over the
    // current user during Subscribe itself.
    auto logged = game->ApplicationContainer().Resolve<Common::User::IUserLoggedStream>()->Subscribe(
        [&user](const std::shared_ptr<Common::User::User>& value) { user = value; });
    ASSERT_NE(user, nullptr);
    // The three credits give "+3" on the win screen, and the double button offers 2 x 3 = 6.
    user->CreditRewardReceived(3, true);
    game->SceneContainer().Resolve<ILevelCompleteWrapper>()->Complete();
    Frames(1);
    ASSERT_EQ(game->Views().CurrentView(), ViewIds::EndOfGame);
    EXPECT_THAT(Shown("Title"), testing::AnyOf("Great!", "Awesome!", "Smashing!"));
    EXPECT_EQ(Shown("LevelNumber"), "Level 1");
    EXPECT_EQ(Shown("LevelCredits"), "+3");
    EXPECT_EQ(Shown("ButtonDouble"), "Get 6");
    EXPECT_EQ(Shown("Countdown"), "5");
    logged.Dispose();
}

TEST_F(VarnelGameTest, ViewsPlayTheirIntroOnEntryAndTheMainButtonPulsesWhileIdle) {
    Create();
    Frames(60);
    Engine::GameObject* play = game->Ui().FindElement("ButtonPlay");
    const float idleScale = play->Transform().LocalScale().x;
    Frames(20);
    EXPECT_NE(play->Transform().LocalScale().x, idleScale);  // the pulse runs
    Tap("ButtonSettings");
    auto* settings = game->Ui().FindElement("ButtonBack");
    ASSERT_NE(settings, nullptr);
    // The intro fades the elements' panel; the veil under it is at full cover from the start.
    auto panelGroup = [](Engine::GameObject& element) {
        Engine::Transform* panel = element.Transform().Root().Find("Panel");
        return panel != nullptr ? panel->GameObject().GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    };
    auto* group = panelGroup(*settings);
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);  // the fade-in is over after half a second
    game->Ui().TappableButton("ButtonBack")->Press();
    Frames(3);
    auto* splash = panelGroup(*play);
    ASSERT_NE(splash, nullptr);
    EXPECT_LT(splash->Alpha(), 1.0f);  // fading in again
    EXPECT_EQ(play->Transform().Root().GameObject().GetComponent<Engine::UI::CanvasGroup>(), nullptr);
    Engine::Transform* veil = play->Transform().Root().Find("Veil");
    ASSERT_NE(veil, nullptr);
    EXPECT_TRUE(veil->GameObject().ActiveInHierarchy());
}

// The camera's moves between views are presentation: the settings opened from the pause reach
// their framing while the game's time, and the ball with it, stand still.
TEST_F(VarnelGameTest, TheCameraReachesTheSettingsFramingWhileThePauseStopsTheGame) {
    Create();
    Frames(60);
    Engine::Camera& camera = game->Game().Camera();
    const glm::vec3 home = camera.Transform().LocalPosition();
    Tap("ButtonPlay");
    Frames(90);
    const glm::vec3 board = camera.Transform().LocalPosition();
    ASSERT_GT(glm::distance(home, board), 1.0f);
    Tap("ButtonPause");
    const double pausedAt = Engine::Time::GameTime();
    Engine::GameObject* ball = game->Game().Scene().Find("Player");
    ASSERT_NE(ball, nullptr);
    const glm::vec3 ballAt = ball->Transform().Position();
    Tap("ButtonPauseSettings");
    Frames(90);
    // Settings frame the scene as the home screen does.
    EXPECT_LT(glm::distance(camera.Transform().LocalPosition(), home), 1e-3f);
    EXPECT_EQ(Engine::Time::GameTime(), pausedAt);
    EXPECT_EQ(ball->Transform().Position(), ballAt);
    // Back on the pause, then the board: the camera goes back to the board's framing.
    game->Ui().TappableButton("ButtonBack")->Press();
    Frames(90);
    EXPECT_LT(glm::distance(camera.Transform().LocalPosition(), board), 1e-3f);
    EXPECT_EQ(Engine::Time::GameTime(), pausedAt);
}

TEST_F(VarnelGameTest, EveryInteractableElementOfTheShownViewIsTappableAndNoOtherIs) {
    Create();
    Frames(30);
    // The settings' toggles are not buttons, and a tap reaches them all the same, once shown.
    EXPECT_EQ(game->Ui().TappableElement("ToggleSound"), nullptr);
    EXPECT_NE(game->Ui().TappableElement("ButtonPlay"), nullptr);
    Tap("ButtonSettings");
    for (const char* name : {"ToggleSound", "ToggleVibration", "ButtonBack", "ButtonFr"})
        EXPECT_NE(game->Ui().TappableElement(name), nullptr) << name;
    EXPECT_EQ(game->Ui().TappableButton("ToggleSound"), nullptr);  // tapped through the pointer only
    EXPECT_EQ(game->Ui().TappableElement("ButtonPlay"), nullptr);
    EXPECT_EQ(game->Ui().TappableElement("Title"), nullptr);  // a label takes no tap
}

TEST_F(VarnelGameTest, TextsFollowTheLanguageThePlayerPicks) {
    Create();
    Frames(30);
    Tap("ButtonSettings");
    Tap("ButtonFr");
    EXPECT_EQ(Shown("ButtonBack"), "Retour");
    EXPECT_EQ(Shown("Title"), "Paramètres");
    // These labels belong to views that are not on screen, so a change of language has to reach
    // hidden texts too.
    EXPECT_EQ(Shown("LevelNumber"), "Niveau 1");
    EXPECT_EQ(Shown("BestScore"), "Record 0");  // the home screen's
    EXPECT_EQ(Shown("ButtonPlay"), "Jouer");
    Tap("ButtonDe");
    EXPECT_EQ(Shown("ButtonBack"), "Zurück");
    // German uses the same words here as English, so it is the two button texts that prove the
    // switch from French.
    EXPECT_EQ(Shown("LevelNumber"), "Level 1");
    EXPECT_EQ(Shown("ButtonPlay"), "Spielen");
}

// A loading screen builds the game one stage a frame: the game exists only after the last stage,
// and the staged game starts just as one made at once.
TEST_F(VarnelGameTest, TheGameBuiltStageByStageStartsOnTheHomeScreen) {
    VarnelGameSettings settings;
    settings.contentDirectory = ContentDirectory();
    VarnelGame::Construction construction(settings);
    ASSERT_GT(construction.StageCount(), 5u);
    EXPECT_EQ(construction.StageName(0), "content");
    EXPECT_EQ(construction.StageName(construction.StageCount()), "");
    while (!construction.Finished()) {
        EXPECT_EQ(construction.Take(), nullptr)
            << "taken before " << construction.StageName(construction.StagesRun());
        auto ran = construction.RunNext();
        ASSERT_TRUE(ran) << construction.StageName(construction.StagesRun()) << ": " << ran.Error();
    }
    game = construction.Take();
    ASSERT_NE(game, nullptr);
    Frames(30);
    EXPECT_EQ(game->Views().CurrentView(), ViewIds::Splash);
    EXPECT_GT(game->Game().Spawner().PlatformCount(), 0u);
    EXPECT_NE(game->Ui().TappableButton("ButtonPlay"), nullptr);
}

// The scene's themes and its composite disposable are bound once, by the theme installer: the
// scene's context starts, and the theme shown is one of the content's.
TEST_F(VarnelGameTest, TheScenesThemesAreBoundOnceAndFollowTheContent) {
    Testing::LogCapture log;
    Create();
    Frames(2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
    auto themes = game->SceneContainer().TryResolve<Theme::ThemeList>();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->size(), game->Content().themes.size());
    EXPECT_NE(game->SceneContainer().TryResolve<Rx::CompositeDisposable>(), nullptr);
    Theme::ThemePtr shown;
    auto subscription = game->SceneContainer().Resolve<Theme::IThemeChangedStream>()->Subscribe(
        [&shown](const Theme::ThemePtr& theme) { shown = theme; });
    EXPECT_NE(std::find(themes->begin(), themes->end(), shown), themes->end());
    subscription.Dispose();
}

// The home screen takes input once it has faded in, while its buttons still settle; while another
// view shows it does not.
TEST_F(VarnelGameTest, TheHomeIsInteractiveOnceFadedInAndNotOnTheBoard) {
    Create();
    // The first frame shows the intro's first pose, faded out: not yet the home the player taps.
    Frames(1);
    EXPECT_FALSE(game->HomeInteractive());
    int frames = 1;
    while (!game->HomeInteractive() && frames < 120) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(game->HomeInteractive());
    ASSERT_EQ(game->Views().CurrentView(), ViewIds::Splash);
    // Said interactive, it is: a tap at once takes the player to the board.
    Tap("ButtonPlay");
    EXPECT_EQ(game->Views().CurrentView(), ViewIds::Gameboard);
    EXPECT_FALSE(game->HomeInteractive());
}

// Content that does not load stops the construction at its first stage, for good.
TEST_F(VarnelGameTest, AFailedStageEndsTheConstruction) {
    VarnelGameSettings settings;
    settings.contentDirectory = std::filesystem::path(::testing::TempDir()) / "no-such-content";
    VarnelGame::Construction construction(settings);
    EXPECT_FALSE(construction.RunNext());
    EXPECT_EQ(construction.StagesRun(), 0u);
    EXPECT_FALSE(construction.RunNext());
    EXPECT_EQ(construction.Take(), nullptr);
}

TEST_F(VarnelGameTest, MissingContentIsRefusedWithItsPath) {
    VarnelGameSettings settings;
    // A folder name that is easy to recognise, looked for again in the error: creation reports a
    // failure as a value that carries the path.
    settings.contentDirectory = std::filesystem::path(::testing::TempDir()) / "no-such-content";
    auto created = VarnelGame::Create(settings);
    ASSERT_FALSE(created);
    EXPECT_NE(created.Error().find("no-such-content"), std::string::npos) << created.Error();
}

}  // namespace
