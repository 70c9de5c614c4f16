#include "game/Scene/DisplayRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/Scene/ViewBuilder.h"
#include "game/Scene/ViewLayout.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A display of a test's own is accepted by the layout and built on each element naming it, with
// a label when it is written as text and none when it draws itself without a text.
TEST(DisplayRegistryTest, ARegisteredDisplayIsAcceptedAndBuiltOnItsElements) {
    DisplayRegistry displays;
    RegisterBuiltInDisplays(displays);
    std::vector<std::string> built;
    ASSERT_TRUE(displays.Register({"stars", false, [&](const DisplaySite& site) {
                                       built.push_back(site.element.name + (site.label ? "+label" : ""));
                                   }}));
    ASSERT_TRUE(displays.Register({"sparkles", true, [&](const DisplaySite& site) {
                                       built.push_back(site.element.name + (site.label ? "+label" : ""));
                                   }}));
    {
        Testing::LogCapture log;
        EXPECT_FALSE(displays.Register({"score", false, [](const DisplaySite&) {}}));  // taken
        EXPECT_FALSE(displays.Register({"empty", false, {}}));
    }
    const char* text = R"({"views": [{"view": "Gameboard", "elements": [
        {"name": "Stars", "display": "stars"}, {"name": "Sparkles", "display": "sparkles"},
        {"name": "Score", "display": "score"}]}]})";
    EXPECT_FALSE(ViewLayout::FromText(text, "views.json"));  // unknown to the built-in displays
    auto layout = ViewLayout::FromText(text, "views.json", displays);
    ASSERT_TRUE(layout) << layout.Error();

    Engine::Scene scene("Test");
    ViewBuilder builder(scene, layout.Value(), ViewAssets{}, displays);
    BuiltView view = builder.Build("Gameboard");
    EXPECT_EQ(built, (std::vector<std::string>{"Stars+label", "Sparkles"}));
    EXPECT_EQ(view.elements.size(), 3u);
}

}  // namespace
