#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/gl/screenshot/GlTestContext.h"
#include "engine/ui/UiRenderer.h"
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Localization/LocalizationManager.h"
#include "game/Launcher/LaunchData.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/Ads/IAdPresentation.h"
#include "game/Scene/AimDisplay.h"
#include "game/Scene/AimScene.h"
#include "game/Scene/GameUiQuery.h"
#include "game/Scene/VarnelGame.h"
#include "rx/FrameScheduler.h"
#include "support/GameLoop.h"
#include "support/GameProcessState.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// No ad on screen and no banner: the whole board shows.
class NoAds : public IAdPresentation {
public:
    std::optional<AdOnScreen> Pending() const override { return std::nullopt; }
    bool Answer(AdScreenAnswer) override { return false; }
    int BannerHeightPixels() const override { return 0; }
    std::string NetworkName(AdScreenFormat) const override { return "none"; }
};

// The composed game on the real content, aimed and shot by hand records as a finger's drag makes
// them, drawn as the app draws it on a 540 × 960 screen; the pictures are saved to be looked at.
class AimScreenshotTest : public testing::Test {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    void SetUp() override {
        Testing::GlContext& context = Testing::GlContext::Get();
        if (!context.backend)
            GTEST_FAIL() << "no GL context: " << context.error;
        backend = context.backend.get();
        Testing::FreshGameProcessState();
        Localization::LocalizationManager::Instance().SetCurrentLanguageCode("en");
        VarnelGameSettings settings;
        settings.contentDirectory = VARNEL_CONTENT_DIR;
        settings.adPresentation = std::make_shared<NoAds>();
        auto created = VarnelGame::Create(settings);
        ASSERT_TRUE(created) << created.Error();
        game = std::move(created.Value());
        loop = std::make_unique<Testing::GameLoop>(*game, Testing::GameLoop::AdNetwork::Ticked);
        loop->RunFrames(30);
        auto* play = game->Ui().TappableButton("ButtonPlay");
        ASSERT_NE(play, nullptr);
        play->Press();
        loop->RunFrames(90);
    }
    void TearDown() override {
        loop.reset();
        game.reset();
        Testing::ClearGameProcessState();
    }
    Engine::Image Draw(const std::string& name) {
        loop->RunFrames(1);
        backend->BeginFrame({Width, Height});
        backend->DrawScene(game->Scene());
        ui.Draw(backend->Quads());
        backend->EndFrame();
        Engine::Image image;
        EXPECT_TRUE(backend->ReadPixels(image));
        Testing::SaveScreenshot(image, "aim_" + name);
        return image;
    }
    // Pixels of the picture that pass `test`, in rows from `top` to `bottom` (shares from the top).
    static int Count(const Engine::Image& image, float top, float bottom,
                     const std::function<bool(Engine::Image::Pixel)>& test) {
        int count = 0;
        for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); ++y)
            for (int x = 0; x < image.width; ++x)
                count += test(image.At(x, y)) ? 1 : 0;
        return count;
    }
    static bool Orange(Engine::Image::Pixel p) { return p.r > 200 && p.g > 60 && p.g < 170 && p.b < 90; }
    static bool Red(Engine::Image::Pixel p) { return p.r > 180 && p.g < 90 && p.b < 90; }

    void Aim(const glm::vec2& drag, bool release = false) {
        PlayerBehaviour& ball = game->Game().Player();
        const glm::vec2 start(400.0f, 300.0f);
        ball.SetLaunchData(LaunchData(start, start, start, nullptr, false, true));
        ball.SetLaunchData(LaunchData(start, start, start + drag, nullptr, false, false));
        if (release)
            ball.SetLaunchData(LaunchData(start, start, start + drag, nullptr, true, false));
    }
    AimDisplay& Display() { return *game->Scene().Find("AimDisplay")->GetComponent<AimDisplay>(); }
    AimCoach& Coach() { return *game->Scene().Find("AimCoach")->GetComponent<AimCoach>(); }

    std::unique_ptr<VarnelGame> game;
    std::unique_ptr<Testing::GameLoop> loop;
    Engine::GlRenderBackend* backend = nullptr;
    Engine::UI::UiRenderer ui;
};

TEST_F(AimScreenshotTest, TheFirstShotIsShownThenAimedWithItsFlightThenHitsWithDebris) {
    // Waiting for the first shot of the first level: the hand shows the pull, the ball its ring.
    EXPECT_TRUE(Coach().HandShown());
    EXPECT_TRUE(Display().IdleRingShown());
    Draw("first_shot");

    // A drag towards the target: the red band and "Pull back!", no flight.
    Aim({0.0f, 150.0f});
    const Engine::Image wrong = Draw("wrong_way");
    EXPECT_TRUE(Display().WrongWayShown());
    EXPECT_EQ(Display().ShownDots(), 0u);
    EXPECT_GT(Count(wrong, 0.6f, 0.72f, Red), 1500) << "the pull-back caption";
    Aim({0.0f, 150.0f}, true);
    EXPECT_EQ(game->Game().Spawner().NbBalls(), game->Game().Spawner().NbBallsPerLevel());
    loop->RunFrames(90);  // the caption's moment passes
    EXPECT_FALSE(Coach().CaptionShown());

    // Pulled back: the dotted flight up the board towards the pieces, the band and the power ring.
    Aim({10.0f, -160.0f});
    const Engine::Image aimed = Draw("board_at_aim");
    EXPECT_FALSE(Coach().HandShown());
    EXPECT_FALSE(Display().IdleRingShown());
    EXPECT_GT(Display().ShownDots(), 5u);
    EXPECT_TRUE(Display().BandShown());
    EXPECT_TRUE(Display().PowerRingShown());
    EXPECT_GT(Count(aimed, 0.2f, 0.9f, Orange), 300) << "the trajectory's dots";

    // Released: the ball flies and the first pieces it takes burst into debris of their colour.
    Aim({10.0f, -160.0f}, true);
    auto* debris = game->Scene().Find("Debris")->GetComponent<Engine::ParticleEmitter>();
    int frames = 0;
    while (debris->ParticleCount() < 20 && frames++ < 600)
        loop->RunFrames(1);
    ASSERT_GE(debris->ParticleCount(), 20u);
    loop->RunFrames(4);
    Draw("hit_with_debris");
    EXPECT_FALSE(Display().IdleRingShown()) << "no ring around a launched ball";
}

}  // namespace
