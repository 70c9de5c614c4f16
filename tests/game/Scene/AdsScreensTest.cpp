#include "di/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"
#include "framework/Advertising/IRewardedReadyStream.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/Common/Settings/IUserHasStopAdsStream.h"
#include "framework/Common/UI/IButton.h"
#include "framework/Common/UI/IToggle.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Scene/Ads/AdOverlays.h"
#include "game/Scene/Ads/AdScreens.h"
#include "game/Scene/Ads/IAdPresentation.h"
#include "game/Scene/Ads/RewardedAvailableBehaviour.h"
#include "game/Scene/GameUiQuery.h"
#include "game/Scene/VarnelGame.h"
#include "rx/FrameScheduler.h"
#include "support/GameLoop.h"
#include "support/GameProcessState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using ViewIds = ViewManager::ViewConstants;

std::filesystem::path ContentDirectory() {
    return std::filesystem::path(VARNEL_CONTENT_DIR);
}

// The network as the screens see it: whatever the test puts on screen, and the answers given.
class FakePresentation : public IAdPresentation {
public:
    std::optional<AdOnScreen> Pending() const override { return pending; }
    bool Answer(AdScreenAnswer answer) override {
        if (!pending)
            return false;
        answers.push_back(answer);
        pending.reset();
        return true;
    }
    int BannerHeightPixels() const override { return bannerPixels; }
    std::string NetworkName(AdScreenFormat format) const override {
        return format == AdScreenFormat::Banner ? "StripNet" : fullName;
    }

    std::optional<AdOnScreen> pending;
    std::vector<AdScreenAnswer> answers;
    int bannerPixels = 0;
    std::string fullName = "FullNet";
};

TEST(AdOverlayTest, TheCountdownRoundsUpAndTheVideoFillsToItsEnd) {
    struct Case {
        double elapsed, length;
        int secondsLeft;
        float played;
    };
    for (const Case& c : std::vector<Case>{{0.0, 5.0, 5, 0.0f},
                                           {2.9, 5.0, 3, 0.58f},
                                           {4.01, 5.0, 1, 0.802f},
                                           {5.0, 5.0, 0, 1.0f},
                                           {7.0, 5.0, 0, 1.0f},
                                           {0.0, 0.0, 0, 1.0f}}) {
        const AdOnScreen ad{AdScreenFormat::Rewarded, c.elapsed, c.length, 0};
        EXPECT_EQ(AdOverlay::SecondsLeft(ad), c.secondsLeft) << c.elapsed << "/" << c.length;
        EXPECT_NEAR(AdOverlay::Played(ad), c.played, 1e-4) << c.elapsed << "/" << c.length;
    }
    // Only {0} is replaced, wherever it stands; a term the tables lack shows as written.
    EXPECT_EQ(AdOverlay::Formatted("{0} and {0}, not {1}", 7), "7 and 7, not {1}");
}

// The whole game on real content with the ad screens over its views, driven as the app drives it.
class AdsScreensTest : public testing::Test {
protected:
    void SetUp() override {
        Testing::FreshGameProcessState();
        Localization::LocalizationManager::Instance().SetCurrentLanguageCode("en");
    }
    // The game with the screens drawn from `presentation`, or, with none, from the game's own
    // simulated network (default profile), ticked before each frame's dispatch as the app does.
    void Create(std::shared_ptr<IAdPresentation> presentation) {
        VarnelGameSettings settings;
        settings.contentDirectory = ContentDirectory();
        settings.adPresentation = std::move(presentation);
        settings.adNetwork = adNetwork;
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
    void Frames(int count) { loop->RunFrames(count); }
    std::string Shown(const char* element) const {
        const Engine::UI::Text* label = game->Ui().LabelOf(element);
        return label != nullptr ? label->GetText() : std::string("<no label ") + element + ">";
    }
    bool Visible(const char* element) const {
        Engine::GameObject* object = game->Ui().FindElement(element);
        if (object == nullptr)
            return false;
        const Engine::UI::RectTransform* rect = object->GetComponent<Engine::UI::RectTransform>();
        const Engine::UI::Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
        return object->ActiveInHierarchy() && canvas != nullptr && canvas->Enabled();
    }
    bool Tap(const char* name) {
        auto* button = game->Ui().TappableButton(name);
        if (button == nullptr)
            return false;
        button->Press();
        Frames(2);
        return true;
    }
    Engine::UI::RectTransform* Rect(const char* element) const {
        Engine::GameObject* object = game->Ui().FindElement(element);
        return object != nullptr ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
    }

    std::shared_ptr<FakePresentation> network = std::make_shared<FakePresentation>();
    std::shared_ptr<Ads::Simulation::SimulatedAdNetwork> adNetwork;  // none: the game's own
    std::unique_ptr<VarnelGame> game;
    std::unique_ptr<Testing::GameLoop> loop;
};

TEST_F(AdsScreensTest, TheInterstitialCountsDownOverTheViewAndOffersCloseOnlyAtTheEnd) {
    Create(network);
    EXPECT_FALSE(Visible("AdCountdown"));
    network->pending = AdOnScreen{AdScreenFormat::Interstitial, 0.2, 3.0, 0};
    Frames(1);
    EXPECT_TRUE(Visible("AdCountdown"));
    EXPECT_EQ(Shown("AdCountdown"), "Close in 3");
    EXPECT_EQ(Shown("AdNetworkName"), "FullNet");
    EXPECT_FALSE(Visible("ButtonAdClose"));
    // It is drawn over the home screen, which stays the view shown.
    EXPECT_EQ(game->Views().CurrentView(), ViewIds::Splash);
    network->pending->elapsed = 2.5;
    Frames(1);
    EXPECT_EQ(Shown("AdCountdown"), "Close in 1");
    EXPECT_FALSE(Tap("ButtonAdClose"));
    network->pending->elapsed = 3.0;
    network->fullName.clear();
    Frames(1);
    EXPECT_FALSE(Visible("AdCountdown"));
    EXPECT_EQ(Shown("AdNetworkName"), "Advertisement");  // a network that tells no name
    ASSERT_TRUE(Tap("ButtonAdClose"));
    EXPECT_EQ(network->answers, std::vector{AdScreenAnswer::Close});
    EXPECT_FALSE(Visible("ButtonAdClose"));
    // The video's screen never showed for an interstitial.
    EXPECT_FALSE(Visible("ButtonVideoClose"));
}

TEST_F(AdsScreensTest, TheVideoShowsItsProgressAndOnlyAClosedEndPays) {
    Create(network);
    network->pending = AdOnScreen{AdScreenFormat::Rewarded, 10.0, 20.0, 40};
    Frames(1);
    EXPECT_FALSE(Visible("AdCountdown"));
    Engine::GameObject* track = game->Ui().FindElement("VideoProgress");
    ASSERT_NE(track, nullptr);
    auto* fill = track->Transform().Find("VideoProgressFill")->GameObject().GetComponent<Engine::UI::Image>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    EXPECT_EQ(Shown("VideoReward"), "Reward +40");
    EXPECT_TRUE(Visible("VideoForfeit"));
    EXPECT_EQ(Shown("VideoForfeit"), "Close now and lose the reward");
    // Closing half-way gives the reward up.
    ASSERT_TRUE(Tap("ButtonVideoClose"));
    EXPECT_FALSE(Visible("ButtonVideoClose"));

    network->pending = AdOnScreen{AdScreenFormat::Rewarded, 20.0, 20.0, 0};
    Frames(1);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_FALSE(Visible("VideoForfeit"));
    EXPECT_FALSE(Visible("VideoReward"));  // no reward to tell
    ASSERT_TRUE(Tap("ButtonVideoClose"));
    EXPECT_EQ(network->answers, (std::vector{AdScreenAnswer::Close, AdScreenAnswer::Complete}));
}

// A press on the board that meets no element goes to the launcher (the app's input routing); while
// a full-screen ad shows, every press meets the ad instead.
TEST_F(AdsScreensTest, AFullScreenAdTakesThePressesTheBoardWouldHaveTaken) {
    Create(network);
    Tap("ButtonPlay");
    Engine::UI::EventSystem events;
    const glm::vec2 board{Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.4f};
    ASSERT_FALSE(events.IsPointerOverElement(board));
    for (AdScreenFormat format : {AdScreenFormat::Interstitial, AdScreenFormat::Rewarded}) {
        network->pending = AdOnScreen{format, 1.0, 5.0, 0};
        Frames(1);
        EXPECT_TRUE(events.IsPointerOverElement(board)) << static_cast<int>(format);
    }
    network->pending.reset();
    network->bannerPixels = 150;
    Frames(1);
    EXPECT_FALSE(events.IsPointerOverElement(board));
    // The banner takes no press either: the strip's area plays as the board.
    EXPECT_FALSE(events.IsPointerOverElement({Engine::Screen::Width() * 0.5f, 10.0f}));
}

// The banner of the game's own network (default profile: 150 pixels, loaded within a second),
// through the advertising's banner streams: the strip and the board's lifted bottom.
TEST_F(AdsScreensTest, TheBannerStripIsAsTallAsTheBannerAndTheBoardsBottomStaysAboveIt) {
    Create(nullptr);
    Tap("ButtonPlay");
    ASSERT_EQ(game->Views().CurrentView(), ViewIds::Gameboard);
    Engine::UI::RectTransform* strip = Rect("BannerStrip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(game->BannerLiftsOfBoard().Count(), 2u);
    Frames(90);
    ASSERT_TRUE(game->AdNetwork()->BannerVisible());
    ASSERT_EQ(game->AdNetwork()->BannerHeight(), 150);

    // 150 pixels of a 960-pixel screen: 300 units of the 1920-unit layout, the strip's own
    // height too on this screen (a scale of 0.5).
    EXPECT_TRUE(Visible("BannerStrip"));
    EXPECT_FLOAT_EQ(strip->SizeDelta().y, 300.0f);
    EXPECT_FLOAT_EQ(strip->CanvasBounds().height * strip->GetCanvas()->ScaleFactor(), 150.0f);
    EXPECT_FLOAT_EQ(strip->CanvasBounds().y, 0.0f);
    EXPECT_EQ(Shown("BannerNetwork"), "SimBanner");
    EXPECT_EQ(Shown("BannerBadge"), "Ad");
    // The layout places every element at its anchor: lifted, it sits 300 units above.
    EXPECT_EQ(Rect("BallCounter")->AnchoredPosition(), glm::vec2(0.0f, 300.0f));
    EXPECT_EQ(Rect("Hint")->AnchoredPosition(), glm::vec2(0.0f, 300.0f));
    EXPECT_GE(Rect("BallCounter")->CanvasBounds().y, strip->CanvasBounds().YMax());

    // Buying the removal of ads takes the banner away and puts the elements back.
    game->SceneContainer().Resolve<Common::User::IUserBoughtStopAdsWrapper>()->StopAdsBought();
    Frames(10);
    EXPECT_FALSE(Visible("BannerStrip"));
    EXPECT_EQ(Rect("BallCounter")->AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(Rect("Hint")->AnchoredPosition(), glm::vec2(0.0f));
}

// The end screens' video buttons take a tap only while the network has a video to offer.
TEST_F(AdsScreensTest, TheRewardedButtonsFollowWhetherAVideoIsReady) {
    for (const char* profile : {"default", "nofill"}) {
        auto loaded = Ads::Simulation::LoadAdProfile(
            (ContentDirectory() / "ads" / (std::string(profile) + ".json")).string());
        ASSERT_TRUE(loaded) << loaded.Error();
        adNetwork = std::make_shared<Ads::Simulation::SimulatedAdNetwork>(
            loaded.Value(), 1, Ads::Simulation::SimulatedAdNetwork::Clock::Stepped);
        Create(nullptr);
        Frames(120);
        const bool ready = std::string(profile) == "default";
        for (const char* button : {"ButtonDouble", "ButtonContinue"}) {
            auto* selectable = game->Ui().FindElement(button)->GetComponent<Engine::UI::Selectable>();
            EXPECT_EQ(selectable->Interactable(), ready) << profile << " " << button;
        }
        TearDown();
        SetUp();
    }
}

TEST(RewardedAvailableBehaviourTest, TheButtonTakesTapsOrShowsOnlyWhileAVideoIsReady) {
    struct Ready : Common::Rx::SubjectStream<bool>, Ads::IRewardedReadyStream {};
    Engine::Scene scene{"Rewarded"};
    for (bool useSetActive : {false, true}) {
        Engine::GameObject& object = scene.CreateGameObject("ButtonContinue");
        auto& button = object.AddComponent<Common::UI::AnimationPreClickButton>();
        auto& behaviour = object.AddComponent<RewardedAvailableBehaviour>(&button, useSetActive);
        auto ready = std::make_shared<Ready>();
        Di::Container container;
        container.Bind<Ads::IRewardedReadyStream>().FromInstance(
            std::shared_ptr<Ads::IRewardedReadyStream>(ready));
        ASSERT_TRUE(container.Start());
        ASSERT_TRUE(container.Inject(behaviour));
        EXPECT_EQ(behaviour.Ready(), nullptr);
        for (bool value : {false, true, false}) {
            ready->OnNext(value);
            EXPECT_EQ(object.ActiveSelf(), useSetActive ? value : true);
            EXPECT_EQ(button.Interactable(), useSetActive ? true : value);
        }
    }
}

TEST_F(AdsScreensTest, TheConsentPanelAndTheSettingsToggleAreBuiltAndBound) {
    Create(network);
    Di::Container& scene = game->SceneContainer();
    auto toggle = scene.TryResolve<Common::UI::IToggle>("ToggleGDPR");
    ASSERT_NE(toggle, nullptr);
    for (const char* button : {"ButtonConsentAccept", "ButtonConsentRefuse", "ButtonConsentClose"})
        EXPECT_NE(scene.TryResolve<Common::UI::IButton>(button), nullptr) << button;
    // Nothing shows the panel yet: its buttons take no tap.
    EXPECT_EQ(game->Ui().TappableButton("ButtonConsentAccept"), nullptr);
    game->Views().GoToView(ViewIds::Gdpr);
    Frames(30);
    EXPECT_NE(game->Ui().TappableButton("ButtonConsentAccept"), nullptr);
    EXPECT_EQ(Shown("ConsentTitle"), "Your privacy");
    Tap("ButtonSettings");
    EXPECT_EQ(Shown("ToggleGDPR"), "Personalised ads");
    // The toggle is the consent's: each change reaches the game's network.
    for (bool accepted : {true, false}) {
        toggle->Set(accepted);
        Frames(2);
        EXPECT_EQ(game->AdNetwork()->Consent(), std::optional<bool>(accepted));
    }
}

}  // namespace
