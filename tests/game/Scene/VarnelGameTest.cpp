#include "game/Scene/VarnelGame.h"

#include "engine/core/FrameClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/MemoryObscuredStore.h"
#include "engine/render/Screen.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "rx/FrameScheduler.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ViewIds = ViewManager::ViewConstants;

std::filesystem::path ContentDirectory() {
    return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content";
}

// The whole game scene on real content and real physics, driven frame by frame as the app does.
class VarnelGameTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Screen::SetResolution(540, 960);
        Rx::FrameScheduler::Instance().Reset();
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::SetObscuredStore(std::make_shared<Engine::MemoryObscuredStore>());
    }
    void TearDown() override {
        if (loop)
            loop->RemoveScene(game->Scene());
        loop.reset();
        game.reset();
        Rx::FrameScheduler::Instance().Reset();
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::Reset();
        Engine::Time::Reset();
    }
    // The app's frame loop on a fixed clock, with the scheduler hooked in after Update and LateUpdate.
    void Frames(int count) {
        if (!loop) {
            loop = std::make_unique<Engine::FrameLoop>(clock);
            loop->AddScene(game->Scene());
            loop->AddHook(Engine::FramePhase::Update, [] { Rx::FrameScheduler::Instance().RunUpdate(); });
            loop->AddHook(Engine::FramePhase::LateUpdate,
                          [] { Rx::FrameScheduler::Instance().RunLateUpdate(); });
        }
        loop->RunFrames(count);
    }

    std::unique_ptr<VarnelGame> game;
    Engine::FixedStepFrameClock clock{1.0 / 60.0};
    std::unique_ptr<Engine::FrameLoop> loop;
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
    EXPECT_EQ(game->TappableButton("ButtonNext"), nullptr);
    EXPECT_EQ(game->TappableButton("RewardedYes"), nullptr);
    auto* play = game->TappableButton("ButtonPlay");
    ASSERT_NE(play, nullptr);
    play->Press();
    Frames(2);
    EXPECT_EQ(game->Views().CurrentView(), ViewIds::Gameboard);
    EXPECT_EQ(game->TappableButton("ButtonPlay"), nullptr);
    EXPECT_TRUE(game->Game().Spawner().Simulating());
}

TEST_F(VarnelGameTest, MissingContentIsRefusedWithItsPath) {
    VarnelGameSettings settings;
    settings.contentDirectory = std::filesystem::path(::testing::TempDir()) / "no-such-content";
    auto created = VarnelGame::Create(settings);
    ASSERT_FALSE(created);
    EXPECT_NE(created.Error().find("no-such-content"), std::string::npos) << created.Error();
}

}  // namespace
