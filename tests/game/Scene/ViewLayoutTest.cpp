#include "game/Scene/ViewLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(ViewLayoutTest, ReadsViewsAndElementsWithDefaults) {
    auto layout = ViewLayout::FromText(R"({"referenceResolution": [720, 1280], "views": [
        {"view": "Splash", "elements": [
            {"name": "ButtonPlay", "text": "Play", "anchor": [0.5, 0.4], "size": [600, 180], "fontSize": 80},
            {"name": "Title"}]},
        {"view": "Gameboard"}]})",
                                       "views.json");
    ASSERT_TRUE(layout) << layout.Error();
    EXPECT_EQ(layout.Value().referenceResolution, glm::vec2(720.0f, 1280.0f));
    EXPECT_FLOAT_EQ(layout.Value().matchWidthOrHeight, 0.5f);
    const auto& splash = layout.Value().ElementsOf("Splash");
    ASSERT_EQ(splash.size(), 2u);
    EXPECT_EQ(splash[0].name, "ButtonPlay");
    EXPECT_EQ(splash[0].text, "Play");
    EXPECT_EQ(splash[0].anchor, glm::vec2(0.5f, 0.4f));
    EXPECT_EQ(splash[0].size, glm::vec2(600.0f, 180.0f));
    EXPECT_FLOAT_EQ(splash[0].fontSize, 80.0f);
    EXPECT_EQ(splash[1].anchor, glm::vec2(0.5f));  // defaults
    EXPECT_TRUE(splash[1].text.empty());
    EXPECT_TRUE(layout.Value().ElementsOf("Gameboard").empty());
    EXPECT_TRUE(layout.Value().ElementsOf("Shop").empty());
}

TEST(ViewLayoutTest, RefusesMalformedFilesNamingTheMember) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{", "not a JSON object"},
        {R"({"views": 3})", "member \"views\""},
        {R"({"views": [{"elements": []}]})", "\"view\" name"},
        {R"({"views": [{"view": "Splash", "elements": [{"text": "x"}]}]})", "needs a \"name\""},
        {R"({"views": [{"view": "Splash", "elements": [{"name": "A", "anchor": [1]}]}]})",
         "element \"A\": member \"anchor\""},
        {R"({"referenceResolution": "big", "views": []})", "member \"referenceResolution\""},
        {R"({"matchWidthOrHeight": "h", "views": []})", "member \"matchWidthOrHeight\""},
    };
    for (const Case& c : cases) {
        auto layout = ViewLayout::FromText(c.text, "views.json");
        ASSERT_FALSE(layout) << c.text;
        EXPECT_NE(layout.Error().find("views.json: "), std::string::npos) << layout.Error();
        EXPECT_NE(layout.Error().find(c.expected), std::string::npos) << layout.Error();
    }
}

TEST(ViewLayoutTest, TheAuthoredLayoutNamesEveryViewAndTheControlsTheWiringNeeds) {
    const auto content = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content";
    auto layout = ViewLayout::FromFile(content / ViewLayout::RelativePath);
    ASSERT_TRUE(layout) << layout.Error();
    auto has = [&](const char* view, const char* name) {
        for (const auto& element : layout.Value().ElementsOf(view))
            if (element.name == name)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Splash", "ButtonPlay"));
    EXPECT_TRUE(has("Splash", "ButtonSettings"));
    EXPECT_TRUE(has("EndOfGame", "ButtonDouble"));
    EXPECT_TRUE(has("EndOfGame", "ButtonNext"));
    EXPECT_TRUE(has("EndOfGameFailed", "ButtonContinue"));
    EXPECT_TRUE(has("EndOfGameFailed", "ButtonSkip"));
    EXPECT_TRUE(has("Rewarded", "RewardedYes"));
    EXPECT_TRUE(has("Rewarded", "RewardedNo"));
    for (const char* name : {"ButtonEn", "ButtonFr", "ButtonDe", "ButtonSp", "ButtonIt", "ButtonPt",
                             "ToggleSound", "ToggleVibration", "ButtonBack"})
        EXPECT_TRUE(has("Settings", name)) << name;
}

}  // namespace
