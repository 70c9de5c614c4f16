/*
 * Checks three UI helpers: opening hyperlinks in a text, setting a pivot from a sprite, and a
 * typed set of flags. The link tests put one text element on the widget fixture's canvas, tap it
 * through the fixture's event system and read which URLs reached a recording opener, in click
 * order. The pivot test builds its element on the same canvas but calls the helper directly, and
 * the flag test needs no scene at all.
 */
#include "WidgetFixture.h"

#include "engine/platform/IUrlOpener.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/Widgets/EnumFlags.h"
#include "framework/Common/UI/Widgets/OpenHyperlinks.h"
#include "framework/Common/UI/Widgets/UIExtension.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace {

using namespace Common::UI;
using Testing::WidgetFixture;

// Keeps the URLs in call order and reports success for each, so a test can compare a whole series
// of clicks at once.
class RecordingOpener final : public Engine::IUrlOpener {
public:
    bool OpenUrl(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class OpenHyperlinksTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The fixture's image is left out here, so the taps have to be taken by the text itself.
        auto& object = Element("Legal", {100, 100}, {900, 100}, nullptr, false);
        text = &object.AddComponent<Engine::UI::Text>();
        text->SetFontSize(40);
        text->SetText(
            "See <link=https://example.org/terms>terms</link> and <link=mailto:a@example.org>mail</link>");
        links = &object.AddComponent<OpenHyperlinks>();
        opener = std::make_shared<RecordingOpener>();
        links->SetUrlOpener(opener);
    }
    // Link rectangles are relative to the text's own corner, so the element's position (100, 100)
    // is added to get the canvas point to tap. The link must exist and have at least one
    // rectangle.
    glm::vec2 Centre(int link) const {
        return glm::vec2(100, 100) + text->LinkInfo()[static_cast<std::size_t>(link)].rects[0].Center();
    }

    Engine::UI::Text* text = nullptr;
    OpenHyperlinks* links = nullptr;
    std::shared_ptr<RecordingOpener> opener;
};

TEST_F(OpenHyperlinksTest, AClickOpensTheLinkUnderThePointerOrNothing) {
    ASSERT_EQ(text->LinkInfo().size(), 2u);
    events->Tap(Centre(1));
    events->Tap({102, 102});  // on the text, on no link
    events->Tap(Centre(0));
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{"mailto:a@example.org", "https://example.org/terms"}));
}

TEST_F(OpenHyperlinksTest, AlwaysTargetingTheFirstLinkOpensItWhereverTheTextIsClicked) {
    links->SetAlwaysTargetFirstLink(true);
    events->Tap({102, 102});
    events->Tap(Centre(1));
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{"https://example.org/terms", "https://example.org/terms"}));

    // The flag has no first link to target now, so the tap opens nothing and the count stays at 2.
    text->SetText("No links here");
    events->Tap({102, 102});
    EXPECT_EQ(opener->opened.size(), 2u);

    // Without an opener the tap must not fail: the URL is written to the log instead.
    links->SetUrlOpener(nullptr);
    text->SetText("<link=https://x.example>x</link>");
    Testing::LogCapture log;
    events->Tap({102, 102});
    EXPECT_TRUE(log.ContainsSubstring("https://x.example"));
}

TEST_F(WidgetFixture, NativeSpritePivotIsTheSpritesPivotOverTheImagesSize) {
    auto& object = Element("Icon", {0, 0}, {200, 100});
    auto& image = *object.GetComponent<Engine::UI::Image>();
    UIExtension::SetNativeSpritePivot(image);  // no sprite: unchanged
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    EXPECT_EQ(rect->Pivot(), glm::vec2(0, 0));
    auto sprite = std::make_shared<Engine::UI::Sprite>();
    sprite->rect = {0, 0, 64, 64};
    sprite->pivot = {50, 25};
    // The sprite's pivot is in pixels and is divided by the element's size: 50 / 200 and 25 / 100
    // both give 0.25. Dividing by the sprite's own 64 x 64 would give about 0.78 and 0.39.
    image.SetSprite(sprite);
    UIExtension::SetNativeSpritePivot(image);
    EXPECT_EQ(rect->Pivot(), glm::vec2(0.25f, 0.25f));
}

enum class Reason : unsigned { None = 0, Level = 1, Bonus = 2, Video = 4 };

TEST(EnumFlagsTest, ASetOfFlagsAnswersWhetherAValueBelongsToIt) {
    Common::EnumFlags<Reason> filter{Reason::Level, Reason::Video};
    EXPECT_TRUE(filter.HasFlag(Reason::Level));
    EXPECT_TRUE(filter.HasFlag(Reason::Video));
    EXPECT_FALSE(filter.HasFlag(Reason::Bonus));
    // None has no bits, so it counts as contained in a set.
    EXPECT_TRUE(filter.HasFlag(Reason::None));
    EXPECT_EQ(filter.ToBits(), 5u);
    // Both calls change the set in place and can be chained: {Level, Video} becomes {Video}, then
    // {Bonus, Video}.
    filter.Remove(Reason::Level).Add(Reason::Bonus);
    EXPECT_EQ(filter, (Common::EnumFlags<Reason>{Reason::Bonus, Reason::Video}));
    EXPECT_TRUE(filter.Intersects(Reason::Bonus));
    // Level was removed above, so the intersection is empty, and an empty set intersects nothing.
    EXPECT_FALSE((filter & Reason::Level).Intersects(filter));
    EXPECT_TRUE(Common::EnumFlags<Reason>().Empty());
}

}  // namespace
