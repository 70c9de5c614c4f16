/*
 * Checks how text is measured, aligned, wrapped, shrunk and parsed into glyphs, sprites and links,
 * mostly by comparing one layout result with another from the same font, so no font metric is
 * written down as a number. The fixture supplies a font and settings at size 40, which the tests
 * change in place before calling Measure or Build. Build takes a rectangle with y pointing up and
 * returns lines, glyphs, sprites and links in that space. The last test goes through the Text
 * component instead, which adds the canvas scale and the mesh.
 */
#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <nlohmann/json.hpp>

namespace {

using Engine::UI::Font;
using Engine::UI::HorizontalAlignment;
using Engine::UI::TextLayout;
using Engine::UI::TextLayoutSettings;
using Engine::UI::VerticalAlignment;

// Joins the glyphs in layout order, so consumed markup leaves no trace, sprites are absent because
// they sit in a list of their own, and spaces still count.
std::u32string Codepoints(const TextLayout& layout) {
    std::u32string out;
    for (const auto& g : layout.glyphs)
        out.push_back(g.codepoint);
    return out;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so no test runs with a null
    // font. The size set here is the 40 that the tests pass to the font's own metric calls.
    void SetUp() override {
        font = Font::Default();
        ASSERT_NE(font, nullptr) << "the DejaVu fonts (fonts-dejavu-core) are needed";
        settings.font = font;
        settings.fontSize = 40.0f;
    }
    std::shared_ptr<Font> font;
    TextLayoutSettings settings;
};

TEST_F(TextLayoutTest, MeasuresWithTheSystemFont) {
    EXPECT_GT(font->Advance(U'W', 40), font->Advance(U'i', 40));
    // Descent is negative, below the baseline, so subtracting it adds to the height. The small
    // tolerance absorbs float rounding when the line gap is zero.
    EXPECT_GT(font->LineHeight(40), font->Ascent(40) - font->Descent(40) - 1e-3f);
    const glm::vec2 one = TextLayout::Measure("Hello", settings);
    const glm::vec2 two = TextLayout::Measure("Hello\nHello", settings);
    EXPECT_GT(one.x, 0.0f);
    // The width is that of the widest line, not the sum, and a second line adds exactly one line
    // height.
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_NEAR(two.y - one.y, font->LineHeight(40), 1e-3f);
    // Without a font the layout still works, with half-em advances.
    settings.font = nullptr;
    // Half of size 40 is 20 per character, so four characters measure 80.
    EXPECT_FLOAT_EQ(TextLayout::Measure("abcd", settings).x, 4 * 20.0f);
}

// With y up, the top baseline is the rectangle's top, 200, less the ascent. For Middle, the text
// block's top lies half its height above the centre at 100, and for Bottom it lies at the block's
// height above 0. The baseline is one ascent below that top in both cases.
TEST_F(TextLayoutTest, AlignsEachLineInsideTheRectangle) {
    const Engine::Rect rect{0, 0, 1000, 200};
    const float width = TextLayout::Measure("Score", settings).x;
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float expectedX;
        float expectedBaseline;
    };
    const float ascent = font->Ascent(40);
    const float height = ascent - font->Descent(40);
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 200.0f - ascent},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, (1000 - width) / 2,
         100.0f + height / 2 - ascent},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 1000 - width, height - ascent},
    };
    for (const auto& c : cases) {
        settings.horizontal = c.horizontal;
        settings.vertical = c.vertical;
        const auto layout = TextLayout::Build("Score", settings, rect);
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_NEAR(layout.glyphs.front().pen.x, c.expectedX, 1e-3f);
        EXPECT_NEAR(layout.lines.front().baseline, c.expectedBaseline, 1e-3f);
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesOnlyAndKeepsAWordTooLongForALineWhole) {
    // The extra unit of width keeps rounding from wrapping a text that should just fit. "aaa bbb"
    // then fills the first line and "ccc" moves to the second.
    const float twoWords = TextLayout::Measure("aaa bbb", settings).x;
    auto layout = TextLayout::Build("aaa bbb ccc", settings, {0, 0, twoWords + 1, 500});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[1].glyphCount, 3);  // "ccc"

    // "Einstellungen" in a button too narrow for it: one whole word, never "Einstellunge" + "n".
    const float three = TextLayout::Measure("www", settings).x;
    layout = TextLayout::Build("wwwwwwwww", settings, {0, 0, three + 1, 500});
    EXPECT_EQ(layout.lines.size(), 1u);
    // The breaks fall at both spaces, although the middle word is far wider than the line. Its
    // count of 9 shows that the spaces broken at belong to no glyph count of that line.
    layout = TextLayout::Build("ab wwwwwwwww cd", settings, {0, 0, three + 1, 500});
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[1].glyphCount, 9);

    // With wrapping off, width no longer breaks a line, but an explicit newline or <br> still
    // does.
    settings.wordWrapping = false;
    EXPECT_EQ(TextLayout::Build("aaa bbb ccc", settings, {0, 0, twoWords, 500}).lines.size(), 1u);
    EXPECT_EQ(TextLayout::Build("a\nb<br>c", settings, {0, 0, 1000, 500}).lines.size(), 3u);
}

// A text shrinks to the largest size at which it fits its rectangle, never below the floor, and
// keeps its size when it fits or when no floor is set.
TEST_F(TextLayoutTest, ShrinksToFitItsRectangleDownToTheFloor) {
    // Widths scale with the font size, so a fraction of this width at size 40 predicts the size
    // that fits: 0.75 of it gives about 30, and 0.25 would need 10, which the floor of 20 stops.
    // The heights work the same way: 2.5 text heights leave room for two lines near full size,
    // while one height plus 1 forces both words onto one line at roughly half size.
    const float word = TextLayout::Measure("Einstellungen", settings).x;
    const float height = font->Ascent(40) - font->Descent(40);
    struct Case {
        const char* text;
        float width;
        float height;
        float floor;
        float lowest;  // the size expected, within 1
        float highest;
        std::size_t lines;
    };
    const Case cases[] = {
        {"Einstellungen", word + 1, height + 1, 20, 40, 40, 1},      // fits as it is
        {"Einstellungen", word * 0.75f, height + 1, 20, 29, 30, 1},  // narrower: smaller
        {"Einstellungen", word * 0.75f, height + 1, 0, 40, 40, 1},   // no floor: no shrinking
        {"Einstellungen", word * 0.25f, height + 1, 20, 20, 20, 1},  // the floor, however narrow
        {"Weiterspielen Weiterspielen", word * 1.1f, height * 2.5f, 10, 33, 40, 2},  // two lines first
        {"Weiterspielen Weiterspielen", word * 1.1f, height + 1, 10, 19, 23, 1},     // one line only
    };
    for (const Case& c : cases) {
        // The settings are shared between rounds, so the floor is set anew for each case. Zero
        // turns shrinking off.
        settings.minFontSize = c.floor;
        const Engine::Rect rect{0, 0, c.width, c.height};
        const auto layout = TextLayout::Build(c.text, settings, rect);
        EXPECT_GE(layout.fontSize, c.lowest) << c.text << " in " << c.width << " x " << c.height;
        EXPECT_LE(layout.fontSize, c.highest) << c.text << " in " << c.width << " x " << c.height;
        EXPECT_EQ(layout.lines.size(), c.lines) << c.text << " in " << c.width << " x " << c.height;
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_FLOAT_EQ(layout.glyphs.front().size, layout.fontSize);
        // At the floor, or with no floor, a line may stick out of its rectangle, so the widths are
        // checked only for sizes above a real floor. In the 0.25 case the word at size 20 is still
        // twice as wide as its rectangle.
        if (layout.fontSize > c.floor && c.floor > 0) {
            for (const auto& line : layout.lines)
                EXPECT_LE(line.width, c.width + 1e-3f) << c.text;
        }
    }
    // Measuring asks for the size the text wants, not the shrunk one.
    settings.minFontSize = 10;
    EXPECT_FLOAT_EQ(TextLayout::Measure("Einstellungen", settings).x, word);
}

TEST_F(TextLayoutTest, ReadsSpriteAndColourMarkupAndShowsUnknownTags) {
    // Sprite indices follow the order in the JSON: "hint" is 0 and "coin" is 1.
    auto atlas = Engine::UI::SpriteAtlas::FromJson(nlohmann::json::parse(R"({"image": "a.png", "width": 64,
        "height": 32, "sprites": [{"name": "hint", "rect": [0, 0, 32, 32]}, {"name": "coin", "rect": [32, 0, 32, 16]}]})"),
                                                   "/tmp", "a.json");
    ASSERT_TRUE(atlas);
    settings.spriteAtlas = atlas.Value();
    const Engine::Rect rect{0, 0, 1000, 100};

    auto layout = TextLayout::Build("5<sprite=2>", settings, rect);
    EXPECT_EQ(Codepoints(layout), U"5");
    ASSERT_EQ(layout.sprites.size(), 1u);
    // The atlas has no sprite 2, yet the layout keeps the number as written and reserves a place
    // for it. The sprite starts where the pen stands after the "5".
    EXPECT_EQ(layout.sprites[0].index, 2);
    EXPECT_NEAR(layout.sprites[0].rect.x, font->Advance(U'5', 40), 1e-3f);

    layout = TextLayout::Build("+20 <sprite index=1>", settings, rect);
    EXPECT_EQ(Codepoints(layout), U"+20 ");
    ASSERT_EQ(layout.sprites.size(), 1u);
    EXPECT_EQ(layout.sprites[0].index, 1);
    // The coin is twice as wide as it is tall.
    EXPECT_NEAR(layout.sprites[0].rect.width, 2 * layout.sprites[0].rect.height, 1e-3f);

    layout = TextLayout::Build(R"(<sprite name="coin">)", settings, rect);
    ASSERT_EQ(layout.sprites.size(), 1u);
    // A name is resolved to its index while the layout is built, so sprites given by name and by
    // number look the same afterwards.
    EXPECT_EQ(layout.sprites[0].index, 1);

    layout = TextLayout::Build("<color=#FF0000>r</color>g<b>b</b>", settings, rect);
    EXPECT_EQ(Codepoints(layout), U"rgb");
    EXPECT_EQ(layout.glyphs[0].color, (Engine::Color{1, 0, 0, 1}));
    // Closing the tag brings back the colour from before it. The bold tags are consumed too and
    // add no glyphs.
    EXPECT_EQ(layout.glyphs[1].color, Engine::Color::White());

    // A tag that is unknown, or whose value cannot be read, stays in the text as ordinary
    // characters.
    EXPECT_EQ(Codepoints(TextLayout::Build("a<foo>b<sprite=x>", settings, rect)), U"a<foo>b<sprite=x>");
    settings.richText = false;
    EXPECT_EQ(Codepoints(TextLayout::Build("<b>x", settings, rect)), U"<b>x");
}

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesBrokenSequences) {
    const auto layout = TextLayout::Build("\xC3\xA9\xE2\x82\xAC\xFF\xE2\x82", settings, {0, 0, 1000, 100});
    // The input holds a two-byte and a three-byte character, a byte that can never occur in UTF-8,
    // and a three-byte sequence cut off after two. The cut sequence yields a single replacement
    // character, not one for each byte.
    EXPECT_EQ(Codepoints(layout), (std::u32string{U'é', U'€', 0xFFFD, 0xFFFD}));
}

TEST_F(TextLayoutTest, LinksCoverTheirCharactersOnEveryLine) {
    const std::string text =
        R"(Read <link=https://a.example/terms>terms</link> or <link="privacy">privacy</link>)";
    auto layout = TextLayout::Build(text, settings, {0, 0, 2000, 100});
    ASSERT_EQ(layout.links.size(), 2u);
    EXPECT_EQ(layout.links[0].id, "https://a.example/terms");
    EXPECT_EQ(layout.links[0].text, "terms");
    EXPECT_EQ(layout.links[1].id, "privacy");
    ASSERT_EQ(layout.links[0].rects.size(), 1u);
    const Engine::Rect terms = layout.links[0].rects[0];
    const auto plain = TextLayout::Build("Read terms", settings, {0, 0, 2000, 100});
    // "Read " takes glyphs 0 to 4, so the link starts at glyph 5, the "t", and ends after the
    // advance of glyph 9, the "s". The plain text gives the same positions because the tags take
    // no space.
    EXPECT_NEAR(terms.x, plain.glyphs[5].pen.x, 1e-3f);
    EXPECT_NEAR(terms.XMax(), plain.glyphs[9].pen.x + font->Advance(U's', 40), 1e-3f);
    EXPECT_EQ(layout.LinkAt(terms.Center()), 0);
    // One unit from the left edge is inside "Read", outside both links, and -1 means no link.
    EXPECT_EQ(layout.LinkAt({1.0f, terms.Center().y}), -1);

    // A link broken over two lines has a rectangle on each.
    const float width = TextLayout::Measure("Read terms", settings).x + 1;
    // The width has room for "Read terms" but not for the next word, so the link's last two words
    // go to the second line.
    layout = TextLayout::Build("Read <link=x>terms and more</link>", settings, {0, 0, width, 300});
    ASSERT_EQ(layout.links.size(), 1u);
    EXPECT_EQ(layout.links[0].rects.size(), 2u);
}

class TextComponentTest : public Testing::UiFixture {};

TEST_F(TextComponentTest, FindsTheLinkUnderAScreenPosition) {
    Engine::Screen::SetResolution(540, 960);  // half a unit per pixel
    auto& object = Element("Text", {100, 100}, {800, 100});
    auto& text = object.AddComponent<Engine::UI::Text>();
    text.SetFontSize(40);
    text.SetText("Go <link=https://example.org>here</link>");
    ASSERT_EQ(text.LinkInfo().size(), 1u);
    const Engine::Rect local = text.LinkInfo()[0].rects[0];
    // Link rectangles are local to the text element, so its position (100, 100) is added to reach
    // canvas units. Multiplying by 0.5 then gives screen pixels.
    const glm::vec2 canvasPoint = glm::vec2(100, 100) + local.Center();
    EXPECT_EQ(text.FindIntersectingLink(canvasPoint * 0.5f), 0);
    EXPECT_EQ(text.FindIntersectingLink(glm::vec2(101, 101) * 0.5f), -1);

    Engine::UI::UiMesh mesh;
    text.PopulateMesh(mesh);
    // Two letters and four letters make six quads, each with six indices for its two triangles, 36
    // in total.
    EXPECT_EQ(mesh.indices.size(), 6u * 6u);  // "Go" and "here": the space has no bitmap
    EXPECT_GT(text.PreferredWidth(), 0.0f);
}

}  // namespace
