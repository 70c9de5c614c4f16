/*
 * Tests the banner and the consent flow of the ads module against fake streams and a fake network.
 * For the banner, a rig wires the real controller and streams in a container; the tests push
 * ads-removed, loaded, error and shown signals and read back the network calls and the height
 * fractions. For consent, the tests prepare the stored answer, run the installer and check which
 * calls the network received and in what order.
 */
#include "AdFakes.h"

#include "di/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/Ads/Network/IAdNetworkBannerErrorStream.h"
#include "framework/Ads/Network/IAdNetworkBannerLoadedStream.h"
#include "framework/Ads/Network/IAdNetworkBannerShownStream.h"
#include "framework/Advertising/AdsInstaller.h"
#include "framework/Advertising/BannerController.h"
#include "framework/Advertising/BannerRectTransformTools.h"
#include "framework/Advertising/BannerStreams.h"
#include "framework/Advertising/GDPR.h"
#include "framework/Advertising/GDPRToggleController.h"
#include "framework/Firebase/Analytics/FirebaseAnalytics.h"
#include "framework/Firebase/Analytics/IFirebaseAnalyticsBridge.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Testing::FakeStream;

struct BannerRig {
    // The fakes are bound before Start because the NonLazy bindings are built without being asked
    // for and need them by then. Calls made so far are cleared, so a test sees only what its own
    // signals cause. The ASSERT macros return from the function and cannot be used in a
    // constructor, hence EXPECT_TRUE.
    BannerRig() {
        container.Bind<Common::User::IUserHasStopAdsStream>().FromInstance(stopAds);
        container.Bind<Ads::Network::IAdNetworkBannerLoadedStream>().FromInstance(loaded);
        container.Bind<Ads::Network::IAdNetworkBannerErrorStream>().FromInstance(error);
        container.Bind<Ads::Network::IAdNetworkBannerShownStream>().FromInstance(shown);
        container.Bind<Ads::Network::IAdNetwork>().FromInstance(network);
        container.Bind<::Rx::CompositeDisposable>().FromInstance(
            std::make_shared<::Rx::CompositeDisposable>());
        container.BindInterfacesAndSelfTo<Ads::BannerEnabledStream, Ads::IBannerEnabledStream>().AsSingle();
        container.BindInterfacesAndSelfTo<Ads::BannerCanBeShownStream, Ads::IBannerCanBeShownStream>()
            .AsSingle();
        container
            .BindInterfacesAndSelfTo<Ads::BannerActuallPercentHeightStream,
                                     Ads::IBannerActuallPercentHeightStream>()
            .AsSingle()
            .NonLazy();
        container.BindInterfacesAndSelfTo<Ads::BannerController>().AsSingle().NonLazy();
        EXPECT_TRUE(container.Start());
        subscription = container.Resolve<Ads::IBannerActuallPercentHeightStream>()->Subscribe(
            [this](float fraction) { heights.push_back(fraction); });
        network->calls.clear();
    }
    // The handler writes to heights through this, so it is cut off before the members go. For the
    // same reason the rig cannot be copied.
    ~BannerRig() { subscription.Dispose(); }
    BannerRig(const BannerRig&) = delete;
    BannerRig& operator=(const BannerRig&) = delete;
    std::string Calls() const {
        std::string text;
        for (const auto& call : network->calls)
            text += (text.empty() ? "" : ",") + call;
        return text;
    }

    std::shared_ptr<FakeStream<Common::User::IUserHasStopAdsStream, bool>> stopAds =
        std::make_shared<FakeStream<Common::User::IUserHasStopAdsStream, bool>>();
    std::shared_ptr<FakeStream<Ads::Network::IAdNetworkBannerLoadedStream, ::Rx::Unit>> loaded =
        std::make_shared<FakeStream<Ads::Network::IAdNetworkBannerLoadedStream, ::Rx::Unit>>();
    std::shared_ptr<FakeStream<Ads::Network::IAdNetworkBannerErrorStream, std::string>> error =
        std::make_shared<FakeStream<Ads::Network::IAdNetworkBannerErrorStream, std::string>>();
    std::shared_ptr<FakeStream<Ads::Network::IAdNetworkBannerShownStream, ::Rx::Unit>> shown =
        std::make_shared<FakeStream<Ads::Network::IAdNetworkBannerShownStream, ::Rx::Unit>>();
    std::shared_ptr<Testing::FakeAdNetwork> network = std::make_shared<Testing::FakeAdNetwork>();
    Di::Container container;
    std::vector<float> heights;
    ::Rx::Disposable subscription;
};

class BannerTest : public Testing::AdTest {};

TEST_F(BannerTest, RemovalOfAdsMeansNoLoadNoShowAndNoHeight) {
    BannerRig rig;
    rig.stopAds->OnNext(true);
    rig.loaded->OnNext(::Rx::Unit{});
    // A height is set and a shown signal sent, yet the only fraction reported is 0: with ads
    // removed the banner's size is ignored.
    rig.network->bannerHeight = 150;
    rig.shown->OnNext(::Rx::Unit{});
    EXPECT_EQ(rig.network->Count("LoadBanner") + rig.network->Count("ShowBanner"), 0);
    EXPECT_EQ(rig.heights, (std::vector<float>{0.0f}));
}

TEST_F(BannerTest, ShownOnItsFirstLoadAndAnErrorHidesThenLoadsAgainTenSecondsLater) {
    BannerRig rig;
    rig.stopAds->OnNext(false);
    EXPECT_EQ(rig.Calls(), "LoadBanner");
    rig.loaded->OnNext(::Rx::Unit{});
    EXPECT_EQ(rig.Calls(), "LoadBanner,ShowBanner");
    rig.network->calls.clear();
    rig.error->OnNext("timeout");
    EXPECT_EQ(rig.Calls(), "HideBanner");
    // 99 frames of 0.1 s pass with no new load; the hundredth completes the ten seconds and brings
    // LoadBanner.
    Seconds(9.9);
    EXPECT_EQ(rig.Calls(), "HideBanner");
    Seconds(0.1);
    rig.loaded->OnNext(::Rx::Unit{});
    EXPECT_EQ(rig.Calls(), "HideBanner,LoadBanner")
        << "the can-be-shown value did not change: no second show";
    rig.stopAds->OnNext(true);
    EXPECT_EQ(rig.network->calls.back(), "HideBanner");
}

TEST_F(BannerTest, HeightIsTheTallestBannerUntilAdsAreDisabled) {
    Engine::Screen::SetResolution(1080, 2400);
    BannerRig rig;
    rig.stopAds->OnNext(false);
    // Heights are reported as fractions of the 2400 pixel screen: 120 gives 0.05 and 150 gives
    // 0.0625. The 100 that follows is below the tallest so far and reports nothing.
    for (int height : {120, 150, 100}) {
        rig.network->bannerHeight = height;
        rig.shown->OnNext(::Rx::Unit{});
    }
    rig.stopAds->OnNext(true);
    EXPECT_EQ(rig.heights, (std::vector<float>{0.0f, 0.05f, 0.0625f, 0.0f}));
}

TEST_F(BannerTest, LayoutMovesUpByTheBannerInReferenceUnits) {
    Engine::Screen::SetResolution(1080, 2400);
    BannerRig rig;
    Engine::Scene scene("banner");
    auto& canvas = scene.CreateGameObject("canvas");
    auto& scaler = canvas.AddComponent<Engine::UI::CanvasScaler>();
    scaler.SetReferenceResolution({1080.0f, 1920.0f});
    auto& element = scene.CreateGameObject("element");
    auto& rect = element.AddComponent<Engine::UI::RectTransform>();
    rect.SetAnchoredPosition({10.0f, 30.0f});
    auto& tool = element.AddComponent<Ads::BannerAnchoredPositionAdd>();
    tool.SetCanvasScaler(&scaler);
    // The component was created by the game object and not by the container, so its dependencies
    // have to be injected by hand.
    rig.container.Inject(tool);
    rig.stopAds->OnNext(false);
    rig.network->bannerHeight = 150;
    rig.shown->OnNext(::Rx::Unit{});
    // 150 of 2400 pixels is 0.0625 of the screen, and 0.0625 of the reference height of 1920 is
    // 120 units. They are added to the starting y of 30, which comes back once ads are removed.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 30.0f + 120.0f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 10.0f);
    rig.stopAds->OnNext(true);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 30.0f);
}

// Records the user properties sent.
class PropertyBridge final : public Firebase::Analytics::IFirebaseAnalyticsBridge {
public:
    explicit PropertyBridge(std::map<std::string, std::string>& properties) : _properties(properties) {}
    void SetUserProperty(std::string_view key, std::optional<std::string_view> value) override {
        // A property sent without a value is kept as an empty string, so the map cannot tell it
        // from one set to empty text.
        _properties[std::string(key)] = value ? std::string(*value) : "";
    }
    void SetUserId(std::string_view) override {}
    void LogEvent(std::string_view, std::span<const Firebase::Analytics::FirebaseParameterPtr>) override {}

private:
    std::map<std::string, std::string>& _properties;
};

class ConsentTest : public Testing::AdTest {
protected:
    void SetUp() override {
        Testing::AdTest::SetUp();
        Firebase::Analytics::FirebaseAnalytics::ResetInstance(std::make_unique<PropertyBridge>(properties));
    }
    void TearDown() override {
        // The analytics instance is reset while properties, which the bridge refers to, still
        // exists. The base fixture goes last, the reverse of SetUp.
        Firebase::Analytics::FirebaseAnalytics::ResetInstance();
        Testing::AdTest::TearDown();
    }
    // Runs the installer's set-up of the ad network with `config`; the SDK calls it made.
    std::vector<std::string> Install(const Common::ApplicationConfig& config) {
        // Each call builds a new container, but the network is shared by the whole test, so its
        // calls add up until the test clears them.
        Di::Container container;
        container.Bind<Common::ApplicationConfig>().FromInstance(
            std::make_shared<Common::ApplicationConfig>(config));
        container.Bind<Ads::Network::IAdNetwork>().FromInstance(network);
        bool layerInstalled = false;
        Ads::AdsInstallerSettings settings;
        // Takes the place of the step that installs the network's stream layer; the flag proves
        // that the installer ran it.
        settings.installAdNetworkRx = [&](Di::Container&) { layerInstalled = true; };
        Ads::AdsInstaller installer(settings);
        container.Install(installer);
        EXPECT_TRUE(layerInstalled);
        toggleBound = container.HasBinding<Common::GDPRToggleController>();
        return network->calls;
    }

    std::map<std::string, std::string> properties;
    std::shared_ptr<Testing::FakeAdNetwork> network = std::make_shared<Testing::FakeAdNetwork>();
    bool toggleBound = false;
};

TEST_F(ConsentTest, FreshInstallShowsTheScreenAndClosingCountsAsConfigured) {
    struct Case {
        bool closeIsAccepted;
        int stored;
        const char* property;
    };
    // The second argument of SetAccepted says that the answer came from closing the screen. A
    // close that counts as refusal is stored as -1 and reported as "No"; one that counts as
    // acceptance is stored as 1 and reported as "Close", apart from the "Yes" of a direct
    // acceptance. Resetting the preferences makes each case a fresh install.
    for (const Case& c : {Case{false, -1, "No"}, Case{true, 1, "Close"}}) {
        Common::PlayerPrefsStream::GetInstance().Reset();
        EXPECT_TRUE(Common::GDPR::ShouldShow());
        Common::GDPR::SetAccepted(c.closeIsAccepted, true);
        EXPECT_EQ(Common::PlayerPrefsStream::GetInstance().GetIntValue("GdprState"), c.stored);
        EXPECT_EQ(properties["gdpr"], c.property);
        EXPECT_FALSE(Common::GDPR::ShouldShow());
    }
    Common::GDPR::SetAccepted(true, false);
    EXPECT_EQ(properties["gdpr"], "Yes");
}

TEST_F(ConsentTest, AnEarlierUserCountsAsAcceptedWithoutAnalytics) {
    // A stored GUID marks an earlier user. With no answer on record that counts as consent, so the
    // screen stays away and no property is sent.
    Common::DataStorage::ObscuredStore().SetString("GUID", "an-earlier-user");
    EXPECT_FALSE(Common::GDPR::ShouldShow());
    EXPECT_TRUE(Common::GDPR::WasAccepted());
    EXPECT_TRUE(properties.empty());
}

TEST_F(ConsentTest, TheInstallerTellsTheNetworkOnlyAStoredOrForcedAnswer) {
    Common::ApplicationConfig config;
    config.adNetworkAndroidAppKey = "and";
    config.adNetworkIosAppKey = "ios";
    // With nothing stored the installer makes no SetConsent call at all, rather than sending a
    // default.
    EXPECT_EQ(Install(config),
              (std::vector<std::string>{"SetApplicationKeys and ios", "InitializeInterstitials"}));
    EXPECT_TRUE(toggleBound);

    network->calls.clear();
    Common::GDPR::SetAccepted(false, false);
    EXPECT_EQ(Install(config), (std::vector<std::string>{"SetApplicationKeys and ios", "SetConsent false",
                                                         "InitializeInterstitials"}));

    network->calls.clear();
    // The refusal stored above is still there, so this shows that the forced setting wins over it.
    // It also leaves out the toggle.
    config.forceSetAccepted = true;
    EXPECT_EQ(Install(config), (std::vector<std::string>{"SetApplicationKeys and ios", "SetConsent true",
                                                         "InitializeInterstitials"}));
    EXPECT_FALSE(toggleBound);
}

}  // namespace
