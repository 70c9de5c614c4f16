/*
 * Checks that ApplicationFocus calls pause listeners on a change of state alone, and that a
 * listener may remove itself while being called.
 */
#include "engine/core/ApplicationFocus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ApplicationFocusTest, PauseListenersHearOnlyChangesAndMayRemoveThemselves) {
    Engine::ApplicationFocus focus;
    std::vector<bool> heard;
    // Declared ahead and captured by reference, because the listener needs the id that
    // AddPauseListener returns after the lambda is made.
    Engine::ApplicationFocus::ListenerId id = 0;
    id = focus.AddPauseListener([&](bool paused) {
        heard.push_back(paused);
        if (!paused)
            focus.RemovePauseListener(id);
    });
    focus.SetPaused(false);  // no change
    focus.SetPaused(true);
    focus.SetPaused(true);
    focus.SetPaused(false);
    focus.SetPaused(true);  // removed by now
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(focus.IsPaused());
    EXPECT_TRUE(focus.HasFocus());
    focus.SetFocus(false);
    EXPECT_FALSE(focus.HasFocus());
}

}  // namespace
