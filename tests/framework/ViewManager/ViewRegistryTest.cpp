/*
 * Pins down the view table that the game starts from, and the rules a registry applies when views
 * are added to it. The first two tests read the shared table from BuiltInViews(): one compares ids
 * and names with a fixed list, the other follows the buttons and back keys that lead from view to
 * view. The last test fills a registry of its own, so its entries never mix with the shared table.
 * Renaming a view or a button, or renumbering an id, has to be matched here.
 */
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewRegistry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using ViewManager::ViewConstants;

// View changes and event logs carry these ids: the built views keep them, in id order.
TEST(ViewRegistryTest, TheBuiltViewsKeepTheIdsTheirChangesCarry) {
    const auto built = ViewManager::BuiltInViews().BuiltViews();
    const std::vector<std::string_view> names = {"Splash",          "Gameboard", "EndOfGame",
                                                 "Settings",        "Popups",    "Rewarded",
                                                 "EndOfGameFailed", "Gdpr",      "Pause"};
    ASSERT_EQ(built.size(), names.size());
    // Stops one short of the end: with nine views, i runs from 0 to 7. The last view, Pause, is
    // compared with its constant below, because its id is not expected to equal its place.
    for (std::size_t i = 0; i + 1 < built.size(); ++i) {
        EXPECT_EQ(built[i].id, static_cast<int>(i)) << built[i].name;
        EXPECT_EQ(built[i].name, names[i]);
    }
    EXPECT_EQ(built.back().id, ViewConstants::Pause);
    EXPECT_EQ(built.back().name, "Pause");
    // Indexing by id works here because the loop has just shown that id and place agree for the
    // views before Pause.
    EXPECT_EQ(built[ViewConstants::Rewarded].sortingOrder, 10);
    // Shop is missing from the names above, yet it can be looked up: the registry knows more views
    // than BuiltViews() returns.
    EXPECT_EQ(ViewManager::BuiltInViews().FindByName("Shop")->id, ViewConstants::Shop);
}

// The navigation the game wires: the home screen opens the board and the settings, which go back
// by button or back key; the board's back key and pause button open the pause, which resumes,
// opens the settings or goes home; no other view navigates by itself.
TEST(ViewRegistryTest, EachViewDescribesItsOwnNavigation) {
    const ViewManager::ViewRegistry& views = ViewManager::BuiltInViews();
    const ViewManager::ViewNavigation& board = views.FindById(ViewConstants::Gameboard)->navigation;
    // The size is asserted before the entries are read, so a shorter list ends the test instead of
    // being indexed past its end.
    ASSERT_EQ(board.access.size(), 2u);
    // An access entry pairs the view that holds the button with the button's name: Splash and
    // ButtonPlay lead to the board.
    EXPECT_EQ(board.access[0].view, "Splash");
    EXPECT_EQ(board.access[0].element, "ButtonPlay");
    EXPECT_EQ(board.access[1].view, "Pause");
    EXPECT_EQ(board.access[1].element, "ButtonResume");
    EXPECT_TRUE(board.back.empty());
    EXPECT_EQ(board.backKey, ViewManager::BackKey::GoToView);
    EXPECT_EQ(board.backKeyView, ViewConstants::Pause);
    const ViewManager::ViewNavigation& pause = views.FindById(ViewConstants::Pause)->navigation;
    ASSERT_EQ(pause.access.size(), 1u);
    EXPECT_EQ(pause.access[0].element, "ButtonPause");
    EXPECT_EQ(pause.backKey, ViewManager::BackKey::GoToView);
    EXPECT_EQ(pause.backKeyView, ViewConstants::Gameboard);
    const ViewManager::ViewNavigation& home = views.FindById(ViewConstants::Splash)->navigation;
    ASSERT_EQ(home.access.size(), 1u);
    EXPECT_EQ(home.access[0].element, "ButtonPauseHome");
    const ViewManager::ViewNavigation& settings = views.FindById(ViewConstants::Settings)->navigation;
    ASSERT_EQ(settings.access.size(), 2u);
    EXPECT_EQ(settings.access[0].element, "ButtonSettings");
    EXPECT_EQ(settings.access[1].element, "ButtonPauseSettings");
    EXPECT_EQ(settings.back, std::vector<std::string_view>{"ButtonBack"});
    EXPECT_EQ(settings.backKey, ViewManager::BackKey::Back);
    EXPECT_FALSE(settings.stackedBack);
    const ViewManager::ViewNavigation& popups = views.FindById(ViewConstants::Popups)->navigation;
    EXPECT_TRUE(popups.access.empty()) << "popups are shown by the queue only";
    EXPECT_EQ(popups.back, (std::vector<std::string_view>{"ButtonRate", "ButtonRateLater",
                                                          "ButtonDailyBonusClose", "DailyBonusDouble"}));
    EXPECT_EQ(popups.backKey, ViewManager::BackKey::Back);
    // These three have neither way in nor way back of their own, and the back key does nothing on
    // them.
    for (int id : {ViewConstants::EndOfGame, ViewConstants::Rewarded, ViewConstants::EndOfGameFailed}) {
        const ViewManager::ViewNavigation& none = views.FindById(id)->navigation;
        EXPECT_TRUE(none.access.empty() && none.back.empty()) << id;
        EXPECT_EQ(none.backKey, ViewManager::BackKey::Nothing) << id;
    }
}

TEST(ViewRegistryTest, AnIdOrANameIsTakenOnce) {
    ViewManager::ViewRegistry registry;
    ASSERT_TRUE(registry.Register({3, "Settings", "Settings"}));
    Testing::LogCapture log;
    // Three refusals, one reason apiece: id 3 is taken, the name Settings is taken even under the
    // new id 4, and a name may not be empty. None of them leaves an entry behind.
    EXPECT_FALSE(registry.Register({3, "Options", "Options"}));
    EXPECT_FALSE(registry.Register({4, "Settings", "Settings"}));
    EXPECT_FALSE(registry.Register({5, "", "Nameless"}));
    EXPECT_EQ(registry.Entries().size(), 1u);
    // Id 0 is registered after id 3 but must come out first: BuiltViews() is sorted by id, not by
    // order of registration.
    ASSERT_TRUE(registry.Register({0, "Home", "Home"}));
    ASSERT_EQ(registry.BuiltViews().size(), 2u);
    EXPECT_EQ(registry.BuiltViews()[0].name, "Home");
}

}  // namespace
