#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewRegistry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using ViewManager::ViewConstants;

// View changes carry the manager's indexes: the built views must sit at their ids, in order.
TEST(ViewRegistryTest, TheBuiltViewsSitAtTheirIdsInTheManagersList) {
    const auto built = ViewManager::BuiltInViews().BuiltViews();
    ASSERT_EQ(built.size(), 7u);
    for (std::size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(built[i].id, static_cast<int>(i)) << built[i].name;
    EXPECT_EQ(built[ViewConstants::Rewarded].name, "Rewarded");
    EXPECT_EQ(built[ViewConstants::Rewarded].sortingOrder, 10);
    EXPECT_EQ(built[ViewConstants::EndOfGameFailed].name, "EndOfGameFailed");
    EXPECT_EQ(ViewManager::BuiltInViews().FindByName("Shop")->id, ViewConstants::Shop);
}

TEST(ViewRegistryTest, AnIdOrANameIsTakenOnce) {
    ViewManager::ViewRegistry registry;
    ASSERT_TRUE(registry.Register({3, "Settings", "Settings"}));
    Testing::LogCapture log;
    EXPECT_FALSE(registry.Register({3, "Options", "Options"}));
    EXPECT_FALSE(registry.Register({4, "Settings", "Settings"}));
    EXPECT_FALSE(registry.Register({5, "", "Nameless"}));
    EXPECT_EQ(registry.Entries().size(), 1u);
    ASSERT_TRUE(registry.Register({0, "Home", "Home"}));
    ASSERT_EQ(registry.BuiltViews().size(), 2u);
    EXPECT_EQ(registry.BuiltViews()[0].name, "Home");
}

}  // namespace
