/*
 * Pins down popup equality, which covers name, id, space and availability but not priority or
 * action, and the text form.
 */
#include "framework/Popups/PopupData.h"

#include <gtest/gtest.h>

namespace {

TEST(PopupDataTest, TheSamePopupWhateverItsPriorityAndAction) {
    const Popups::PopupData daily{"Daily", 0, 1, 2, true, ViewManager::Action::Auto};
    Popups::PopupData urgent = daily;
    urgent.priority = 0;
    urgent.action = ViewManager::Action::Click;
    EXPECT_EQ(daily, urgent);
    // The unary plus turns each captureless lambda into a function pointer, giving the list a
    // single element type.
    for (auto change :
         {+[](Popups::PopupData& p) { p.name = "daily"; }, +[](Popups::PopupData& p) { p.id = 1; },
          +[](Popups::PopupData& p) { p.spaceId = 0; }, +[](Popups::PopupData& p) { p.available = false; }}) {
        Popups::PopupData other = daily;
        change(other);
        EXPECT_NE(daily, other) << other.ToString();
    }
    EXPECT_EQ(daily.ToString(), "name: Daily, id: 0, spaceId: 1, priority: 2, available: True");
}

}  // namespace
