/*
 * Sends pointer events through the router into a running game and checks that a cancelled touch
 * leaves the ball unlaunched while a normal release launches it. The fixture creates the game,
 * presses ButtonPlay and requires the Gameboard view with dragging enabled before the test body
 * starts. Pointer runs one frame after each event, so the game has had a frame to handle it by the
 * next event or check.
 */
#include "app/varnel/InputRouter.h"

#include "engine/core/Time.h"
#include "engine/platform/MemoryObscuredStore.h"
#include "engine/render/Screen.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Scene/GameUiQuery.h"
#include "game/Scene/VarnelGame.h"
#include "rx/FrameScheduler.h"

#include "support/GameLoop.h"
#include "support/GameProcessState.h"

#include <gtest/gtest.h>

#include <memory>

namespace Varnel {
namespace {

// The whole game on the board, with a person's pointer going through the router.
class InputRouterTest : public testing::Test {
protected:
    void SetUp() override {
        Testing::FreshGameProcessState();
        VarnelGameSettings settings;
        settings.contentDirectory = VARNEL_DEFAULT_CONTENT_DIR;
        auto created = VarnelGame::Create(settings);
        ASSERT_TRUE(created) << created.Error();
        game = std::move(created.Value());
        router = std::make_unique<InputRouter>(*game);
        loop = std::make_unique<Testing::GameLoop>(*game);
        loop->RunFrames(30);
        // The button is looked up after 30 frames of the fresh game, and 30 more follow the press,
        // since the view needs frames to change.
        auto* play = game->Ui().TappableButton("ButtonPlay");
        ASSERT_NE(play, nullptr);
        play->Press();
        loop->RunFrames(30);
        ASSERT_EQ(game->Views().CurrentView(), ViewManager::ViewConstants::Gameboard);
        ASSERT_TRUE(game->Game().Player().DragEnabled());
    }
    void TearDown() override {
        // The loop and the router were built on the game, so they go before it.
        loop.reset();
        router.reset();
        game.reset();
        Testing::ClearGameProcessState();
    }
    void Pointer(Engine::PointerPhase phase, glm::vec2 at) {
        router->OnPointerEvent({phase, 0, at, Engine::Time::RealtimeSinceStartup()});
        loop->RunFrames(1);
    }
    // A press below the middle of the board, then a long pull down: a full-strength aim.
    void Aim() {
        // x stays at 270 while y falls from 600 to 300, a straight pull of 300. The touch is still
        // down afterwards; the caller ends it with Cancel or Up.
        Pointer(Engine::PointerPhase::Down, {270.0f, 600.0f});
        Pointer(Engine::PointerPhase::Move, {270.0f, 450.0f});
        Pointer(Engine::PointerPhase::Move, {270.0f, 300.0f});
    }

    std::unique_ptr<VarnelGame> game;
    std::unique_ptr<InputRouter> router;
    std::unique_ptr<Testing::GameLoop> loop;
};

TEST_F(InputRouterTest, ACancelledTouchEndsTheDragWithoutALaunch) {
    Aim();
    Pointer(Engine::PointerPhase::Cancel, {270.0f, 300.0f});
    // DragEnabled turns false once the ball is launched, so true means it still waits.
    EXPECT_TRUE(game->Game().Player().DragEnabled()) << "the ball was launched";
    EXPECT_FALSE(game->Launcher().IsDragging());

    // The ball is still ready: the next drag released normally launches it.
    Aim();
    Pointer(Engine::PointerPhase::Up, {270.0f, 300.0f});
    EXPECT_FALSE(game->Game().Player().DragEnabled());
}

}  // namespace
}  // namespace Varnel
