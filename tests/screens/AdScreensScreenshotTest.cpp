#include "engine/render/gl/screenshot/GlTestContext.h"
#include "engine/ui/UiRenderer.h"
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Scene/Ads/IAdPresentation.h"
#include "game/Scene/GameUiQuery.h"
#include "game/Scene/VarnelGame.h"
#include "rx/FrameScheduler.h"
#include "support/GameLoop.h"
#include "support/GameProcessState.h"

#include <gtest/gtest.h>

namespace {

using ViewIds = ViewManager::ViewConstants;

// Whatever the test puts on screen.
class StillPresentation : public IAdPresentation {
public:
    std::optional<AdOnScreen> Pending() const override { return pending; }
    bool Answer(AdScreenAnswer) override { return false; }
    int BannerHeightPixels() const override { return bannerPixels; }
    std::string NetworkName(AdScreenFormat format) const override {
        return format == AdScreenFormat::Banner ? "Simulated banner" : "Simulated network";
    }
    std::optional<AdOnScreen> pending;
    int bannerPixels = 0;
};

// The composed game on the real content, drawn as the app draws it (the scene, then the canvases)
// on a 540 × 960 screen; each picture is saved for people to look at and checked on a few pixels.
class AdScreensScreenshotTest : public testing::Test {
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
    }
    // The game with the screens drawn from `presentation`, or, with none, from the game's own
    // simulated network (default profile), ticked before each frame's dispatch as the app does.
    void Create(std::shared_ptr<IAdPresentation> presentation) {
        VarnelGameSettings settings;
        settings.contentDirectory = VARNEL_CONTENT_DIR;
        settings.adPresentation = std::move(presentation);
        auto created = VarnelGame::Create(settings);
        ASSERT_TRUE(created) << created.Error();
        game = std::move(created.Value());
        loop = std::make_unique<Testing::GameLoop>(*game, Testing::GameLoop::AdNetwork::Ticked);
        loop->RunFrames(30);
    }
    void TearDown() override {
        loop.reset();
        game.reset();
        Testing::ClearGameProcessState();
    }
    void Play() {
        auto* play = game->Ui().TappableButton("ButtonPlay");
        ASSERT_NE(play, nullptr);
        play->Press();
        loop->RunFrames(60);
    }
    Engine::Image Draw(const std::string& name) {
        loop->RunFrames(2);
        backend->BeginFrame({Width, Height});
        backend->DrawScene(game->Scene());
        ui.Draw(backend->Quads());
        backend->EndFrame();
        Engine::Image image;
        EXPECT_TRUE(backend->ReadPixels(image));
        Testing::SaveScreenshot(image, "ads_" + name);
        return image;
    }
    // The pixel at a share of the screen, (0, 0) the top-left corner.
    static Engine::Image::Pixel At(const Engine::Image& image, float x, float yFromTop) {
        return image.At(static_cast<int>(x * (image.width - 1)),
                        static_cast<int>(yFromTop * (image.height - 1)));
    }
    static bool Greenish(Engine::Image::Pixel p) { return p.g > p.r + 60 && p.g > p.b + 40; }

    std::shared_ptr<StillPresentation> network = std::make_shared<StillPresentation>();
    std::unique_ptr<VarnelGame> game;
    std::unique_ptr<Testing::GameLoop> loop;
    Engine::GlRenderBackend* backend = nullptr;
    Engine::UI::UiRenderer ui;
};

TEST_F(AdScreensScreenshotTest, TheInterstitialCoversTheBoard) {
    Create(network);
    Play();
    network->pending = AdOnScreen{AdScreenFormat::Interstitial, 1.2, 5.0, 0};
    const Engine::Image counting = Draw("interstitial");
    // A near-black veil at the corners, the ad's card in the middle.
    const auto corner = At(counting, 0.05f, 0.9f);
    EXPECT_LT(std::max({corner.r, corner.g, corner.b}), 40) << int(corner.r) << "," << int(corner.g);
    const auto card = At(counting, 0.5f, 0.62f);
    EXPECT_GT(card.b, card.r + 20);
    network->pending->elapsed = 5.0;
    const Engine::Image closable = Draw("interstitial_closable");
    // The close button's light face where the countdown was.
    const auto close = At(closable, 0.84f, 0.04f);
    EXPECT_GT(close.r, corner.r + 30);
}

TEST_F(AdScreensScreenshotTest, TheVideoHalfWayShowsHalfItsBar) {
    Create(network);
    Play();
    network->pending = AdOnScreen{AdScreenFormat::Rewarded, 10.0, 20.0, 40};
    const Engine::Image image = Draw("video_half");
    // The bar (at 0.2 of the height, 900 of 1080 units wide) is green on its left half only.
    EXPECT_TRUE(Greenish(At(image, 0.15f, 0.8f)));
    EXPECT_TRUE(Greenish(At(image, 0.45f, 0.8f)));
    EXPECT_FALSE(Greenish(At(image, 0.55f, 0.8f)));
    EXPECT_FALSE(Greenish(At(image, 0.85f, 0.8f)));
}

TEST_F(AdScreensScreenshotTest, TheBannerSitsUnderTheBoardsBottomElements) {
    Create(nullptr);
    Play();
    loop->RunFrames(90);  // the game's network shows its 150-pixel banner within a second
    const Engine::Image image = Draw("board_banner");
    // The strip's light grey fills the bottom rows from edge to edge, up to 150 pixels.
    for (int row : {Height - 2, Height - 20, Height - 140})
        for (float x : {0.02f, 0.98f}) {
            const auto p = image.At(static_cast<int>(x * (Width - 1)), row);
            EXPECT_GT(std::min({p.r, p.g, p.b}), 220) << "row " << row << " x " << x;
        }
    const auto above = image.At(Width / 40, Height - 160);
    EXPECT_LT(std::min({above.r, above.g, above.b}), 220) << "the board above the strip";
    // The ball counter's dark plate, lifted from its place at the bottom to just above the strip.
    const auto counter = At(image, 0.93f, 1.0f - 193.0f / Height);
    EXPECT_LT(std::max({counter.r, counter.g, counter.b}), 120);
}

TEST_F(AdScreensScreenshotTest, TheSettingsOfferThePersonalisedAdsToggleAndTheConsentPanelDraws) {
    Create(network);
    auto* settings = game->Ui().TappableButton("ButtonSettings");
    ASSERT_NE(settings, nullptr);
    settings->Press();
    loop->RunFrames(60);
    Draw("settings_consent_toggle");
    game->Views().GoToView(ViewIds::Gdpr);
    loop->RunFrames(60);
    const Engine::Image panel = Draw("consent_panel");
    // The orange Accept button.
    const auto accept = At(panel, 0.5f, 0.6f);
    EXPECT_GT(accept.r, accept.b + 80);
}

}  // namespace
