/*
 * Checks how ViewLayout turns JSON text into views, elements and styles, and how it words its
 * refusals. The first three tests pass inline JSON to FromText, with "views.json" as the name that
 * error messages start with. The last two load the authored layout with FromFile from the
 * directory in VARNEL_CONTENT_DIR and hold it against a fixed list of controls, the built-in views
 * and the language tables, so an edit to the content alone can make them fail. Tests that read
 * Value() first assert that the result succeeded, and the tests share no state.
 */
#include "game/Scene/ViewLayout.h"

#include "framework/ViewManager/ViewRegistry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The JSON leaves out matchWidthOrHeight, everything but the name of Title, and the elements of
// Gameboard, so what is expected of those is the defaults: 0.5, a centred anchor, an empty text
// and an empty list.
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
    // Fatal, because the lines below index both entries and a shorter list would be read out of
    // bounds.
    ASSERT_EQ(splash.size(), 2u);
    EXPECT_EQ(splash[0].name, "ButtonPlay");
    EXPECT_EQ(splash[0].text, "Play");
    EXPECT_EQ(splash[0].anchor, glm::vec2(0.5f, 0.4f));
    EXPECT_EQ(splash[0].size, glm::vec2(600.0f, 180.0f));
    EXPECT_FLOAT_EQ(splash[0].fontSize, 80.0f);
    EXPECT_EQ(splash[1].anchor, glm::vec2(0.5f));  // defaults
    EXPECT_TRUE(splash[1].text.empty());
    EXPECT_TRUE(layout.Value().ElementsOf("Gameboard").empty());
    // "Shop" is not in the JSON. An unknown view gives an empty list, just as a view without
    // elements does, so code that must tell the two apart uses Find.
    EXPECT_TRUE(layout.Value().ElementsOf("Shop").empty());
}

// The names in this JSON refer to each other: the veil and the element's style to entries of
// "styles", the idle entry to an element of the same view. A reference that leads nowhere makes
// the load fail, as the next test shows. The colours cover hex with and without alpha, and an
// array of three numbers.
TEST(ViewLayoutTest, ReadsDisplaysStylesAndAnimations) {
    auto layout = ViewLayout::FromText(R"({
        "styles": {"primary": {"sprite": "button", "color": "#FF9F1C", "textColor": [0, 0, 0], "spriteScale": 0.5},
                   "veil": {"color": "#00000080"}},
        "views": [{"view": "Gameboard", "veil": "veil", "intro": "ViewIntro",
                   "idle": [{"element": "Score", "clip": "Pulse"}],
                   "elements": [{"name": "Score", "display": "score", "style": "primary", "icon": "coin"}]}]})",
                                       "views.json");
    ASSERT_TRUE(layout) << layout.Error();
    const ViewLayout::View* board = layout.Value().Find("Gameboard");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->veil, "veil");
    EXPECT_EQ(board->intro, "ViewIntro");
    ASSERT_EQ(board->idle.size(), 1u);
    EXPECT_EQ(board->idle[0].element, "Score");
    EXPECT_EQ(board->idle[0].clip, "Pulse");
    EXPECT_EQ(board->elements[0].display, "score");
    EXPECT_EQ(board->elements[0].icon, "coin");
    const ViewLayout::Style& primary = layout.Value().StyleOf(board->elements[0].style);
    EXPECT_EQ(primary.sprite, "button");
    EXPECT_FLOAT_EQ(primary.color.r, 1.0f);
    EXPECT_EQ(primary.textColor, Engine::Color::Black());
    EXPECT_FLOAT_EQ(primary.spriteScale, 0.5f);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_FLOAT_EQ(layout.Value().StyleOf("veil").color.a, 128.0f / 255.0f);
    // An unknown style is the default look: no background.
    EXPECT_FLOAT_EQ(layout.Value().StyleOf("none").color.a, 0.0f);
}

TEST(ViewLayoutTest, RefusesMalformedFilesNamingTheMember) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message
    };
    // Each text holds a single fault, so the message can only come from that one. Paths join
    // members with dots, count array entries from zero and use the style's own name, as in
    // styles.gold.color. For minFontScale, 0 is the excluded lower bound and 1.5 lies above the
    // included upper one. For parser errors only the start of the library's message is compared,
    // not its detailed wording.
    const Case cases[] = {
        {"[1, 2]", "views.json: expected an object"},
        {"{", "views.json: [json.exception.parse_error"},
        {"", "views.json: [json.exception.parse_error"},
        {R"({"styles": {}})", "views.json: views: missing"},
        {R"({"views": 3})", "views.json: views: expected an array"},
        {R"({"views": [{"elements": []}]})", "views[0].view: missing"},
        {R"({"views": [{"view": "Splash", "elements": [{"text": "x"}]}]})",
         "views[0].elements[0].name: missing"},
        {R"({"views": [{"view": "Splash", "elements": [{"name": "A", "anchor": [1]}]}]})",
         "views[0].elements[0].anchor: expected an array of 2 numbers"},
        {R"({"views": [{"view": "Splash", "elements": [{"name": "A", "anchor": "middle"}]}]})",
         "views[0].elements[0].anchor: expected an array of 2 numbers"},
        {R"({"referenceResolution": "big", "views": []})", "referenceResolution: expected"},
        {R"({"matchWidthOrHeight": "h", "views": []})", "matchWidthOrHeight: expected a number"},
        {R"({"minFontScale": 0, "views": []})", "minFontScale: expected a share above 0 and at most 1"},
        {R"({"minFontScale": 1.5, "views": []})", "minFontScale: expected a share above 0 and at most 1"},
        {R"({"views": [{"view": "Gameboard", "elements": [{"name": "Score", "display": "scores"}]}]})",
         "views[0].elements[0].display: unknown display \"scores\""},
        {R"({"views": [{"view": "Gameboard", "elements": [{"name": "Score", "display": 3}]}]})",
         "views[0].elements[0].display: expected a string"},
        {R"({"views": [{"view": "Splash", "elements": [{"name": "A", "style": "gold"}]}]})",
         "views[0].elements[0].style: no style \"gold\""},
        {R"({"views": [{"view": "Splash", "elements": [{"name": "A", "fontSize": "big"}]}]})",
         "views[0].elements[0].fontSize: expected a number"},
        {R"({"styles": {"gold": {"color": "yellow"}}, "views": []})", "styles.gold.color: "},
        {R"({"styles": [], "views": []})", "styles: expected an object"},
        {R"({"views": [{"view": "Splash", "veil": "dark"}]})", "views[0].veil: no style \"dark\""},
        {R"({"views": [{"view": "Splash", "intro": 1}]})", "views[0].intro: expected a string"},
        {R"({"views": [{"view": "Splash", "idle": [{"element": "ButtonPlay", "clip": "Pulse"}]}]})",
         "views[0].idle[0].element: no element \"ButtonPlay\""},
        {R"({"views": [{"view": "Splash", "elements": [{"name": "A"}], "idle": [{"element": "A"}]}]})",
         "views[0].idle[0].clip: missing"},
        // Misspelt members are refused, not silently left at their defaults.
        {R"({"view": [], "views": []})", "views.json: view: unknown member"},
        {R"({"styles": {"gold": {"colour": "#FFD23F"}}, "views": []})", "styles.gold.colour: unknown member"},
        {R"({"views": [{"view": "Splash", "element": []}]})", "views[0].element: unknown member"},
        {R"({"views": [{"view": "Splash", "elements": [{"name": "A", "fontsize": 40}]}]})",
         "views[0].elements[0].fontsize: unknown member"},
        {R"({"views": [{"view": "Splash", "elements": [{"name": "A"}], "idle": [{"element": "A", "clip": "P", "loop": true}]}]})",
         "views[0].idle[0].loop: unknown member"},
    };
    for (const Case& c : cases) {
        auto layout = ViewLayout::FromText(c.text, "views.json");
        // Fatal: a text that is wrongly accepted ends the test and the cases after it do not run,
        // while a wrong message only fails its own case.
        ASSERT_FALSE(layout) << c.text;
        // The file name is checked apart from the expected part, because most expected strings
        // start at the member and find accepts a match anywhere in the message.
        EXPECT_NE(layout.Error().find("views.json: "), std::string::npos) << layout.Error();
        EXPECT_NE(layout.Error().find(c.expected), std::string::npos) << layout.Error();
    }
}

TEST(ViewLayoutTest, TheAuthoredLayoutNamesEveryViewAndTheControlsTheWiringNeeds) {
    const auto content = std::filesystem::path(VARNEL_CONTENT_DIR);
    auto layout = ViewLayout::FromFile(content / ViewLayout::RelativePath);
    ASSERT_TRUE(layout) << layout.Error();
    // An unknown view yields an empty list, so a missing view and a missing control both come out
    // as false.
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
    // Goes from the built-in views to the layout only: a view in the layout that is not built in
    // passes.
    for (const ViewManager::ViewEntry& view : ViewManager::BuiltInViews().BuiltViews())
        EXPECT_NE(layout.Value().Find(view.name), nullptr) << view.name;
}

// Every term the screens show has a text in each language (a missing one would show its key).
TEST(ViewLayoutTest, EveryTermOfTheAuthoredLayoutIsInEveryLanguage) {
    const auto content = std::filesystem::path(VARNEL_CONTENT_DIR);
    auto layout = ViewLayout::FromFile(content / ViewLayout::RelativePath);
    ASSERT_TRUE(layout) << layout.Error();
    std::vector<std::string> terms;
    for (const ViewLayout::View& view : layout.Value().views) {
        for (const ViewLayout::Element& element : view.elements) {
            // The slash tells a term from literal text. An element without a text has no slash
            // either and is skipped here.
            if (element.text.find('/') == std::string::npos)
                continue;  // a name shown as it is ("Varnel", "Français")
            // This display picks among numbered terms, so the placeholder belongs to the key:
            // "EndGame/Congrats{0}" adds the keys ending in Congrats1, Congrats2 and Congrats3.
            // Only the part before "{0}" is kept, so anything after it is dropped.
            if (element.display == "congratulation") {
                for (int n = 1; n < 4; ++n)
                    terms.push_back(element.text.substr(0, element.text.find("{0}")) + std::to_string(n));
            } else {
                terms.push_back(element.text);
            }
        }
    }
    // Without this, a layout with no terms would pass with nothing checked.
    ASSERT_FALSE(terms.empty());
    for (const char* code : {"en", "fr", "de", "es", "it", "pt"}) {
        std::ifstream in(content / "localization" / (std::string(code) + ".json"));
        ASSERT_TRUE(in) << code;
        // With exceptions turned off, a broken file parses to a discarded value, which is not an
        // object, so the next assertion reports the language code instead of the test ending in an
        // exception.
        const auto table = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(table.is_object()) << code;
        for (const std::string& term : terms) {
            auto it = table.find(term);
            // The order matters: the iterator must be valid before it is read, and
            // get<std::string> throws on a value that is not a string. An empty translation counts
            // as missing.
            EXPECT_TRUE(it != table.end() && it->is_string() && !it->get<std::string>().empty())
                << code << ": " << term;
        }
    }
}

}  // namespace
