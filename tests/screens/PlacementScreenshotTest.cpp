#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/screenshot/GlTestContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"
#include "framework/Common/UI/ScreenAdaptation/DeviceProfile.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/User.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Scene/Ads/IAdPresentation.h"
#include "game/Scene/EconomyScene.h"
#include "game/Scene/GameUiQuery.h"
#include "game/Scene/VarnelGame.h"
#include "rx/FrameScheduler.h"
#include "support/GameLoop.h"
#include "support/GameProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using ViewIds = ViewManager::ViewConstants;

// No ad on screen, ever.
class NoAds : public IAdPresentation {
public:
    std::optional<AdOnScreen> Pending() const override { return std::nullopt; }
    bool Answer(AdScreenAnswer) override { return false; }
    int BannerHeightPixels() const override { return 0; }
    std::string NetworkName(AdScreenFormat) const override { return {}; }
};

// The composed game on the real content, drawn as the app draws it, on a phone's screen or on a
// device profile's; each picture is saved for people to look at and checked on a few pixels.
class PlacementScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        Testing::GlContext& context = Testing::GlContext::Get();
        if (!context.backend)
            GTEST_FAIL() << "no GL context: " << context.error;
        backend = context.backend.get();
        Testing::FreshGameProcessState();
        Localization::LocalizationManager::Instance().SetCurrentLanguageCode("en");
    }
    void TearDown() override {
        loop.reset();
        game.reset();
        Engine::Screen::ClearSafeArea();
        Testing::ClearGameProcessState();
    }
    // The screen and safe area of a device profile, as `varnel --device NAME` gives them.
    void UseDevice(const std::string& name) {
        auto profile = Common::UI::DeviceProfileLoader::Load(VARNEL_CONTENT_DIR, name);
        ASSERT_TRUE(profile) << profile.Error();
        // Fitted into the test's 540 × 960 window as a smaller window would be: the same shape,
        // the insets scaled with it.
        const glm::vec2 screen = profile.Value().screen;
        const float fit = std::min({1.0f, 540.0f / screen.x, 960.0f / screen.y});
        size = glm::ivec2(screen * fit);
        Engine::Screen::SetResolution(size.x, size.y);
        Engine::Screen::SetSafeArea(profile.Value().SafeAreaFor(size));
    }
    void Create() {
        VarnelGameSettings settings;
        settings.contentDirectory = VARNEL_CONTENT_DIR;
        settings.adPresentation = std::make_shared<NoAds>();
        auto created = VarnelGame::Create(settings);
        ASSERT_TRUE(created) << created.Error();
        game = std::move(created.Value());
        loop = std::make_unique<Testing::GameLoop>(*game);
        users = game->ApplicationContainer().Resolve<Common::User::IUserLoggedStream>()->Subscribe(
            [this](const std::shared_ptr<Common::User::User>& logged) { user = logged; });
        loop->RunFrames(90);  // the login, then the camera reaches the home screen's framing
    }
    void Play() {
        auto* play = game->Ui().TappableButton("ButtonPlay");
        ASSERT_NE(play, nullptr);
        play->Press();
        loop->RunFrames(60);
    }
    Engine::Image Draw(const std::string& name) {
        backend->BeginFrame(size);
        backend->DrawScene(game->Scene());
        ui.Draw(backend->Quads());
        backend->EndFrame();
        Engine::Image image;
        EXPECT_TRUE(backend->ReadPixels(image));
        Testing::SaveScreenshot(image, "placement_" + name);
        return image;
    }
    std::string Balance() const {
        const Engine::UI::Text* label = game->Ui().LabelOf(EconomyScene::BalanceElement);
        return label != nullptr ? label->GetText() : "(none)";
    }
    // The screen pixel (origin bottom-left) of a point of the named element's rectangle, in
    // shares of its size from its centre.
    glm::vec2 ScreenPointOf(const std::string& element, glm::vec2 share = {0.0f, 0.0f}) const {
        const auto* rect = game->Ui().FindElement(element)->GetComponent<Engine::UI::RectTransform>();
        return Engine::UI::RectTransformUtility::LocalPointToScreenPoint(*rect, rect->SizeDelta() * share);
    }
    // The screen pixel of the centre of the coin icon of the balance shown.
    glm::vec2 CoinPoint() const {
        Engine::Transform* icon =
            game->Ui().FindElement(EconomyScene::BalanceElement)->Transform().Find("CreditBalanceIcon");
        EXPECT_NE(icon, nullptr);
        if (icon == nullptr)
            return {0.0f, 0.0f};
        return Engine::UI::RectTransformUtility::LocalPointToScreenPoint(
            *icon->GameObject().GetComponent<Engine::UI::RectTransform>(), {0.0f, 0.0f});
    }
    static Engine::Image::Pixel At(const Engine::Image& image, glm::vec2 pixel) {
        const int x = std::clamp(static_cast<int>(pixel.x), 0, image.width - 1);
        const int y = std::clamp(image.height - 1 - static_cast<int>(pixel.y), 0, image.height - 1);
        return image.At(x, y);
    }
    static bool Golden(Engine::Image::Pixel p) { return p.r > 170 && p.g > 110 && p.b < p.g - 40; }
    static int Distance(Engine::Image::Pixel a, Engine::Image::Pixel b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    std::unique_ptr<VarnelGame> game;
    std::shared_ptr<Common::User::User> user;
    Rx::Disposable users;
    glm::ivec2 size{540, 960};
    std::unique_ptr<Testing::GameLoop> loop;
    Engine::GlRenderBackend* backend = nullptr;
    Engine::UI::UiRenderer ui;
};

// The balance with its coin on home, board and win screen; a level's credits burst coins that
// fly to the board's balance while it counts up to the new total.
TEST_F(PlacementScreenshotTest, TheBalanceShowsEverywhereAndCountsUpAsTheCoinsFly) {
    Create();
    ASSERT_NE(user, nullptr);
    const int start = user->Credits();
    EXPECT_EQ(Balance(), std::to_string(start));
    const Engine::Image home = Draw("home");
    EXPECT_TRUE(Golden(At(home, CoinPoint())));

    Play();
    user->CreditRewardReceived(5);
    loop->RunFrames(25);
    const int midway = std::stoi(Balance());
    EXPECT_GT(midway, start);
    EXPECT_LT(midway, start + 5);
    const auto* coins = game->Scene().Find("CoinBurst")->GetComponent<Engine::ParticleEmitter>();
    EXPECT_EQ(coins->ParticleCount(), static_cast<std::size_t>(5 * EconomyScene::CoinsPerCredit));
    const Engine::Image flying = Draw("board_coins");
    EXPECT_TRUE(Golden(At(flying, CoinPoint())));
    loop->RunFrames(45);
    EXPECT_EQ(Balance(), std::to_string(start + 5));
    EXPECT_EQ(coins->ParticleCount(), 0u) << "the coins go out as they reach the balance";

    game->Views().GoToView(ViewIds::EndOfGame);
    loop->RunFrames(60);
    const Engine::Image win = Draw("win");
    EXPECT_EQ(Balance(), std::to_string(start + 5));
    EXPECT_TRUE(Golden(At(win, CoinPoint())));
}

// On a notched tall phone the board's top elements sit below the notch and the ball counter above
// the home bar; in landscape nothing is hidden and the board still shows its heads-up elements.
TEST_F(PlacementScreenshotTest, TheBoardsHudStaysInsideTheSafeAreaOnEveryDevice) {
    for (const char* device : {"notched-tall", "desktop-landscape"}) {
        SCOPED_TRACE(device);
        UseDevice(device);
        Create();
        Play();
        const Engine::Image board = Draw(std::string("board_") + device);
        const Engine::Rect safe = Engine::Screen::SafeArea();
        for (const char* element : {"CreditBalance", "LevelNumber", "BallCounter"}) {
            SCOPED_TRACE(element);
            EXPECT_LE(ScreenPointOf(element, {0.0f, 0.5f}).y, safe.YMax() + 0.5f);
            EXPECT_GE(ScreenPointOf(element, {0.0f, -0.5f}).y, safe.y - 0.5f);
            EXPECT_GE(ScreenPointOf(element, {-0.5f, 0.0f}).x, -0.5f);
            EXPECT_LE(ScreenPointOf(element, {0.5f, 0.0f}).x, size.x + 0.5f);
        }
        EXPECT_TRUE(Golden(At(board, CoinPoint())));
        // The level number's dark plate below the notch; the notch itself shows the sky.
        const auto plate = At(board, ScreenPointOf("LevelNumber", {0.4f, 0.0f}));
        const auto sky = At(board, {size.x * 0.5f, size.y - 2.0f});
        EXPECT_GT(Distance(plate, sky), 40);
        loop.reset();
        game.reset();
        user.reset();
        Engine::Screen::ClearSafeArea();
        Testing::ClearGameProcessState();
        Testing::FreshGameProcessState();
    }
}

}  // namespace
