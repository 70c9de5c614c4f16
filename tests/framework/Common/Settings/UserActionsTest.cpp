/*
 * Follows user actions from a click to their effect: mail, store and maker links, shared text, the
 * stop-ads purchase and hint requests. Most tests start the full scene, click a fake button and
 * read the recorded calls. Two build their objects by hand instead, because they need the moment
 * before a user is logged, which the started scene has already passed. The last one checks that
 * nothing reacts once the scene is gone.
 */
#include "SettingsScene.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Settings/IUserHasStopAdsStream.h"
#include "framework/Common/Settings/UserHasStopAdsStream.h"
#include "framework/Common/Settings/UserWantsToContactController.h"
#include "framework/Common/Settings/UserWantsToSeeOurGamesController.h"
#include "framework/Common/User/IUserUsedHints.h"
#include "framework/Common/User/IUserWantsToUseHint.h"
#include "framework/Common/User/UserLoggedStream.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

using Common::User::IUserBoughtStopAdsWrapper;
using Common::User::IUserHasStopAdsStream;

namespace {

class UserActionsTest : public Testing::SettingsScene {};

TEST_F(UserActionsTest, ContactWritesToSupportWithTheUserId) {
    Start();
    buttons["ButtonContact"]->Click();
    // The address comes from the config set in the fixture's constructor, and the id from the user
    // logged by the application container.
    EXPECT_EQ(urls->opened,
              std::vector<std::string>{"mailto:support@varnel.example?body=user_id:" + LoggedUser()->Guid()});
}

TEST_F(UserActionsTest, AContactClickBeforeAnyUserIsLoggedOpensNothing) {
    auto logged = std::make_shared<Common::User::UserLoggedStream>();
    // A container of its own, holding just what the contact controller needs, with a user stream
    // the test feeds itself.
    Di::Container container;
    container.Bind<Common::User::IUserLoggedStream>().FromInstance(
        std::static_pointer_cast<Common::User::IUserLoggedStream>(logged));
    container.Bind<Common::ApplicationConfig>().FromInstance(config);
    container.Bind<Engine::IUrlOpener>().FromInstance(urls);
    container.Bind<Common::UI::IButton>()
        .WithId("ButtonContact")
        .FromInstance(std::static_pointer_cast<Common::UI::IButton>(buttons["ButtonContact"]));
    // NonLazy makes Start create the controller; otherwise the button would have no listener, and
    // the first check would pass for the wrong reason.
    container.Bind<Common::User::UserWantsToContactController>().AsSingle().NonLazy();
    ASSERT_TRUE(container.Start());

    buttons["ButtonContact"]->Click();
    EXPECT_TRUE(urls->opened.empty());
    logged->Log(std::make_shared<Common::User::User>(config, clock));
    buttons["ButtonContact"]->Click();
    // One and not two: the click made before the login is dropped, not replayed when the user
    // arrives.
    EXPECT_EQ(urls->opened.size(), 1u);
}

TEST_F(UserActionsTest, EveryRateButtonOpensTheStorePage) {
    Start();
    rateButtons[0]->Click();
    rateButtons[1]->Click();
    // The id at the end is androidApplicationId from the fixture's config.
    const std::string store = "https://play.google.com/store/apps/details?id=games.varnel.arcade";
    EXPECT_EQ(urls->opened, (std::vector<std::string>{store, store}));
}

TEST_F(UserActionsTest, ShareHandsTheLocalisedTextWithTheShareLinkToTheShareSheet) {
    LoadShippedTables();
    Start();
    buttons["ButtonShare"]->Click();
    // Switching the language between two shares shows that the text is looked up at the click and
    // not once at start.
    buttons["ButtonDe"]->Click();
    buttons["ButtonShare"]->Click();
    ASSERT_EQ(share->shared.size(), 2u);
    // The sentence is read from the shipped localization tables, so rewording it there means
    // changing it here too. The link ends with attributionShareTracker from the config.
    EXPECT_EQ(share->shared[0],
              "I'm knocking towers down in Varnel! Can you beat my score? https://app.adjust.com/abc123");
    EXPECT_EQ(share->shared[1],
              "Ich werfe in Varnel Türme um! Schaffst du mehr Punkte? https://app.adjust.com/abc123");
    EXPECT_TRUE(urls->opened.empty());
}

TEST_F(UserActionsTest, MoreGamesOpensTheMakersPage) {
    Start();
    buttons["ButtonOtherApps"]->Click();
    EXPECT_EQ(urls->opened, std::vector<std::string>{Common::User::UserWantsToSeeOurGamesController::uri});
}

TEST_F(UserActionsTest, StopAdsIsFalseThenTheUsersFlagThenTrueOnceBought) {
    auto logged = std::make_shared<Common::User::UserLoggedStream>();
    auto stream = std::make_shared<Common::User::UserHasStopAdsStream>();
    auto streamContext = std::make_shared<Rx::CompositeDisposable>();
    // Done by hand in the container's place: the context is injected first, then the init method
    // is called through Di::Access with the user stream.
    stream->InjectBase(streamContext);
    (stream.get()->*Di::Access::InitMethod<Common::User::UserHasStopAdsStream>())(
        std::static_pointer_cast<Common::User::IUserLoggedStream>(logged));

    auto stopAds = Testing::Record(std::static_pointer_cast<IUserHasStopAdsStream>(stream));
    EXPECT_EQ(stopAds.Values(), std::vector<bool>{false});
    Common::User::UserData bought;
    bought.guid = "bought";
    bought.version = 3;
    bought.hasStopAd = true;
    logged->Log(std::make_shared<Common::User::User>(bought));
    stream->StopAdsBought();
    // One value per step: false on subscription with no user, true from the logged user's flag,
    // true again from the purchase. The repeat is expected, as the stream does not filter equal
    // values.
    EXPECT_EQ(stopAds.Values(), (std::vector<bool>{false, true, true}));
    // No container owns this context, so the test ends the subscriptions itself.
    streamContext->Dispose();
}

TEST_F(UserActionsTest, StopAdsBoughtChangesTheStreamAndUserStopAdsStoresIt) {
    Start();
    auto stopAds = Testing::Record(Get<IUserHasStopAdsStream>());
    EXPECT_EQ(stopAds.Values(), std::vector<bool>{false});  // the latest value: the user's flag
    Get<IUserBoughtStopAdsWrapper>()->StopAdsBought();
    EXPECT_EQ(stopAds.Values(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(LoggedUser()->HasStopAds());  // the stream alone does not store the purchase

    // Storing is a separate step on the user. After the relaunch the recorder sees a single true,
    // with no false before it, because the user is already logged when it subscribes.
    LoggedUser()->StopAds();
    Stop();
    Start();
    EXPECT_EQ(Testing::Record(Get<IUserHasStopAdsStream>()).Values(), std::vector<bool>{true});
}

TEST_F(UserActionsTest, HintButtonsFeedTheSharedHintRequests) {
    Start();
    // Hint requests work without any binding that reports used hints.
    EXPECT_FALSE(scene->HasBinding<Common::User::IUserUsedHints>());
    auto requests = Testing::Record(Get<Common::User::IUserWantsToUseHint>());
    hintButtons[0]->Click();
    hintButtons[1]->Click();
    // Two different buttons, one click each, arrive in the same stream.
    EXPECT_EQ(requests.Values().size(), 2u);
}

TEST_F(UserActionsTest, WithoutClickBindingsThereAreNoHintRequests) {
    // Both flags have to be off, and before Start, since the installer reads them when it is
    // installed.
    installer.bindHintByClick = false;
    installer.bindHintByClickSimple = false;
    Start();
    EXPECT_FALSE(scene->HasBinding<Common::User::IUserWantsToUseHint>());
    EXPECT_FALSE(scene->HasBinding<Rx::Observable<Rx::Unit>>("UserWantsToUseHintsByButton"));
}

TEST_F(UserActionsTest, ControllersStopListeningWhenTheSceneEnds) {
    Start();
    Stop();
    buttons["ButtonContact"]->Click();
    rateButtons[0]->Click();
    // Start switched this toggle on, so this is a real change that would write the key if anything
    // were still subscribed.
    soundToggle->Set(false);
    EXPECT_TRUE(urls->opened.empty());
    EXPECT_FALSE(preferences->HasKey("ToggleSound"));
    // Covers the buttons in the map; for the rate buttons, the empty list of opened links is the
    // evidence.
    for (const auto& [id, button] : buttons)
        EXPECT_FALSE(button->HasListeners()) << id;
}

}  // namespace
