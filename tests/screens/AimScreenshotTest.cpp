#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/gl/screenshot/GlTestContext.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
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

#include <cmath>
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
    // The hand's light skin and its darker outline.
    static bool Skin(Engine::Image::Pixel p) {
        return p.r > 225 && p.g > 170 && p.g < 225 && p.b > 130 && p.b < 200 && p.r - p.b > 40;
    }
    static bool HandOutline(Engine::Image::Pixel p) {
        return p.r > 80 && p.r < 160 && p.g > 30 && p.g < 95 && p.b < 70 && p.r - p.g > 40;
    }
    // Pixels of the picture that pass `test` in a square of `half` pixels either side of a screen
    // point (y upwards, as the camera gives it).
    static int CountAround(const Engine::Image& image, glm::vec2 screen, int half,
                           const std::function<bool(Engine::Image::Pixel)>& test) {
        const int cx = static_cast<int>(screen.x), cy = image.height - 1 - static_cast<int>(screen.y);
        int count = 0;
        for (int y = std::max(0, cy - half); y <= std::min(image.height - 1, cy + half); ++y)
            for (int x = std::max(0, cx - half); x <= std::min(image.width - 1, cx + half); ++x)
                count += test(image.At(x, y)) ? 1 : 0;
        return count;
    }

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
    Engine::UI::Image& Hand() { return *game->Scene().Find("AimHand")->GetComponent<Engine::UI::Image>(); }
    glm::vec2 BallOnScreen() {
        return glm::vec2(
            game->Game().Camera().WorldToScreenPoint(game->Game().Player().Transform().Position()));
    }
    // Frames on until `done`, at most a few of the hand's cycles.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 600; ++frame) {
            if (done())
                return true;
            loop->RunFrames(1);
        }
        return done();
    }

    std::unique_ptr<VarnelGame> game;
    std::unique_ptr<Testing::GameLoop> loop;
    Engine::GlRenderBackend* backend = nullptr;
    Engine::UI::UiRenderer ui;
};

TEST_F(AimScreenshotTest, TheFirstShotsHandPressesOnTheBallThenPullsBackTowardsThePlayer) {
    ASSERT_TRUE(Coach().HandShown());
    // Fully down on the ball: the fingertip on it, the skin and its outline drawn there.
    ASSERT_TRUE(RunUntil([&] { return Hand().Color().a > 0.99f; }));
    const Engine::Image pressed = Draw("hand_on_ball");
    const glm::vec2 ball = BallOnScreen();
    EXPECT_LT(glm::distance(Coach().HandTipOnScreen(), ball), 6.0f);
    EXPECT_GT(CountAround(pressed, ball, 8, Skin), 20) << "the fingertip on the ball";
    // The hand reaches down from above, clear of the banner's strip under the ball.
    EXPECT_GT(CountAround(pressed, ball + glm::vec2(-30.0f, 40.0f), 40, Skin), 1200) << "the hand above";
    EXPECT_GT(CountAround(pressed, ball + glm::vec2(-30.0f, 40.0f), 40, HandOutline), 150) << "its outline";
    EXPECT_LT(CountAround(pressed, ball + glm::vec2(30.0f, -40.0f), 30, Skin), 50) << "nothing of it below";

    // A touch on the hand reaches what lies under it: the hand is no target of any screen.
    std::vector<Engine::UI::RaycastResult> hits;
    for (Engine::UI::GraphicRaycaster* raycaster : Engine::UI::GraphicRaycaster::Active())
        raycaster->Raycast(ball + glm::vec2(-30.0f, 40.0f), hits);
    for (const Engine::UI::RaycastResult& hit : hits)
        EXPECT_NE(hit.gameObject, &Hand().GameObject());

    // Pulled back: the fingertip below the ball, towards the player, the hand with it.
    ASSERT_TRUE(RunUntil([&] { return ball.y - Coach().HandTipOnScreen().y > 40.0f; }));
    const Engine::Image pulled = Draw("hand_pulled");
    const glm::vec2 tip = Coach().HandTipOnScreen();
    EXPECT_LT(std::abs(tip.x - ball.x), 2.0f) << "straight back";
    EXPECT_GT(CountAround(pulled, tip + glm::vec2(-30.0f, 40.0f), 40, Skin), 1200);

    // Touched: the hand leaves at once.
    Aim({10.0f, -160.0f});
    loop->RunFrames(1);
    EXPECT_FALSE(Coach().HandShown());
}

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
