// Every screen of the layout, built as the game builds it, on every device profile the game ships
// (and a landscape desktop window), in every language: each label keeps whole words and stays
// inside its element, an icon keeps clear of its label's text and next to it, and no two controls
// of a view overlap.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/ScreenAdaptation/DeviceProfile.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/ViewManager/ViewRegistry.h"
#include "game/Scene/IconBesideText.h"
#include "game/Scene/LocalizedLabel.h"
#include "game/Scene/ScreenAdaptationScene.h"
#include "game/Scene/ViewBuilder.h"
#include "game/Scene/ViewLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path Content = VARNEL_CONTENT_DIR;
// Slack for rounding: text may stick out by this much, and two controls may share this much before
// they count as overlapping.
constexpr float Tolerance = 0.5f;  // canvas units

struct ScreenCase {
    std::string name;
    glm::ivec2 size;
    Engine::Rect safeArea;
};

// Two fixed sizes whose safe area is the whole screen, then one case per device profile. A profile
// that fails to load is reported as a failure and left out, so the others are still tested.
std::vector<ScreenCase> Screens() {
    std::vector<ScreenCase> screens{{"default 540x960", {540, 960}, {0.0f, 0.0f, 540.0f, 960.0f}},
                                    {"landscape 1024x768", {1024, 768}, {0.0f, 0.0f, 1024.0f, 768.0f}}};
    for (const std::string& name : Common::UI::DeviceProfileLoader::Names(Content)) {
        auto profile = Common::UI::DeviceProfileLoader::Load(Content, name);
        EXPECT_TRUE(profile) << profile.Error();
        if (profile)
            screens.push_back(
                {name, profile.Value().screen, profile.Value().SafeAreaFor(profile.Value().screen)});
    }
    return screens;
}

// Goes by the name's prefix alone. A control named in another way would not take part in the
// overlap test.
bool IsControl(const std::string& name) {
    return name.starts_with("Button") || name.starts_with("Toggle") || name.starts_with("Rewarded");
}

std::string Describe(const Engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// The texts a label shows in the current language: its term's, with a wide sample value in any
// placeholder; for a term naming numbered variants ("EndGame/Congrats{0}"), each variant; for a
// display without a term, the sample value alone.
std::vector<std::string> TextsOf(const ViewLayout::Element& element) {
    const std::string& term = element.text;
    // The longest value the display shows in play: seconds left, else a five-figure number.
    const std::string sample = element.display == "countdown" ? "10" : "12,345";
    // Searches from the start after each replacement, which ends only because the sample itself
    // contains no "{0}".
    auto fill = [&](std::string text) {
        for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}"))
            text.replace(at, 3, sample);
        return text;
    };
    if (term.empty())
        return {sample};
    // Here the placeholder is part of the key, so keys 1 to 9 are tried and those translated in
    // the current language are kept. The language must be set before the call. With no translated
    // variant the list is empty and the callers check nothing for that element.
    if (term.find("{0}") != std::string::npos) {
        std::vector<std::string> variants;
        auto& localization = Localization::LocalizationManager::Instance();
        for (int k = 1; k <= 9; ++k) {
            std::string key = term;
            key.replace(key.find("{0}"), 3, std::to_string(k));
            if (localization.HasTranslation(key, localization.CurrentLanguageCode()))
                variants.push_back(fill(LocalizedLabel::TextOf(key)));
        }
        return variants;
    }
    // Translation comes first and filling second, since the placeholder stands in the translated
    // text and not in the key.
    return {fill(LocalizedLabel::TextOf(term))};
}

// Why the laid-out text does not keep whole words inside the label's rectangle; empty when it does.
std::string Misfit(const Engine::UI::Text& label) {
    const Engine::UI::TextLayout& layout = label.Layout();
    const Engine::Rect rect = label.GetRectTransform()->GetRect();
    // Every character in one run: a line may only end where the text has a space or a break.
    Engine::UI::TextLayoutSettings unwrapped;
    // Same font and the size the label ended up with, so that the wrapping is what differs between
    // the two layouts.
    unwrapped.font = label.GetFont();
    unwrapped.fontSize = layout.fontSize;
    unwrapped.wordWrapping = false;
    const Engine::UI::TextLayout whole = Engine::UI::TextLayout::Build(label.GetText(), unwrapped, rect);
    // Both sides of the comparison are built from glyph code points, not from the label's string,
    // so characters are compared with characters whatever the string's encoding.
    std::u32string all;
    for (const auto& glyph : whole.glyphs)
        all.push_back(glyph.codepoint);
    // Position in the unwrapped text just after the last matched line. Searching on from here
    // makes a repeated word match its later occurrence and keeps the lines in order.
    std::size_t at = 0;
    for (const auto& line : layout.lines) {
        if (line.glyphCount == 0)
            continue;
        std::u32string run;
        for (int k = 0; k < line.glyphCount; ++k)
            run.push_back(layout.glyphs[static_cast<std::size_t>(line.firstGlyph + k)].codepoint);
        // For "Play again" set as "Play" and "again", the first line matches at 0 and ends at 4,
        // where the text has a space, so the break is fine. Set as "Pla" and "y again", the first
        // line ends at 3, where the text has "y", and is reported as a broken word.
        const std::size_t found = all.find(run, at);
        if (found == std::u32string::npos)
            return "a line that is not a run of the text";
        at = found + run.size();
        // The last line is exempt because no line break follows it. It is recognised by its
        // address, so the loop variable must stay a reference.
        if (at < all.size() && all[at] != U' ' && &line != &layout.lines.back())
            return "a word broken at character " + std::to_string(at);
        if (line.width > rect.width + Tolerance)
            return "a line " + std::to_string(line.width) + " wide in " + std::to_string(rect.width);
        // A line can be narrow enough and still stick out because of where it starts, so both of
        // its ends are checked as well as its width.
        const float x = layout.glyphs[static_cast<std::size_t>(line.firstGlyph)].pen.x;
        if (x < rect.x - Tolerance || x + line.width > rect.XMax() + Tolerance)
            return "a line from x " + std::to_string(x) + " outside " + Describe(rect);
    }
    // Compares the height of the whole text block with the rectangle; the lines' vertical
    // positions are not looked at.
    if (layout.preferredSize.y > rect.height + Tolerance)
        return std::to_string(layout.lines.size()) + " lines " + std::to_string(layout.preferredSize.y) +
               " tall in " + std::to_string(rect.height);
    // Inline pictures are kept apart from the glyphs, so the line checks above do not cover their
    // edges.
    for (const auto& sprite : layout.sprites)
        if (sprite.rect.x < rect.x - Tolerance || sprite.rect.XMax() > rect.XMax() + Tolerance)
            return "an inline picture outside " + Describe(rect);
    return {};
}

// The views hold plain pointers to objects built in the scene, so this has to stay alive as long
// as they are used. The scene is declared first and is therefore destroyed last, after the builder
// that refers to it.
struct BuiltScreens {
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<ViewBuilder> builder;
    std::vector<BuiltView> views;
};

class ScreenLayouts : public testing::Test {
protected:
    // Loads the layout, atlases and translations once for the whole suite, since the tests build
    // many scenes from them and change none of the three.
    static void SetUpTestSuite() {
        auto layout = ViewLayout::FromFile(Content / ViewLayout::RelativePath);
        ASSERT_TRUE(layout) << layout.Error();
        _layout = std::make_unique<ViewLayout>(layout.Value());
        auto panels = Engine::UI::SpriteAtlas::Load(Content / "ui/panels.json");
        auto icons = Engine::UI::SpriteAtlas::Load(Content / "ui/icons.json");
        ASSERT_TRUE(panels && icons);
        _assets.panels = panels.Value();
        _assets.icons = icons.Value();
        ASSERT_TRUE(Localization::LocalizationManager::Instance().LoadDirectory(Content / "localization"));
    }
    static void TearDownTestSuite() {
        // The localization manager is a singleton, so its tables and current language would
        // otherwise outlast this suite.
        Localization::LocalizationManager::Instance().Reset();
        _layout.reset();
        _assets = {};
    }
    void TearDown() override { Engine::Screen::Reset(); }

    // Every view of the layout on `screen`, adapted to it as the game adapts its views.
    static BuiltScreens Build(const ScreenCase& screen) {
        // Set before anything is built, so that the views are both built and adapted with this
        // screen in force.
        Engine::Screen::SetResolution(screen.size.x, screen.size.y);
        Engine::Screen::SetSafeArea(screen.safeArea);
        BuiltScreens built;
        built.scene = std::make_unique<Engine::Scene>("Layout");
        built.builder = std::make_unique<ViewBuilder>(*built.scene, *_layout, _assets);
        for (const ViewLayout::View& view : _layout->views) {
            BuiltView entry = built.builder->Build(view.view);
            // The id is looked up by name among the built-in views. A view that is not one of them
            // keeps the id it was built with.
            for (const ViewManager::ViewEntry& known : ViewManager::BuiltInViews().BuiltViews())
                if (known.name == view.view)
                    entry.id = known.id;
            built.views.push_back(std::move(entry));
        }
        // Comes after the loop because it takes the whole list, with the ids already filled in.
        ScreenAdaptationScene::Install(built.views);
        return built;
    }

    static std::unique_ptr<ViewLayout> _layout;
    static ViewAssets _assets;
};

// Static because SetUpTestSuite runs without a fixture object. The layout sits behind a pointer so
// that it can be created there and released in TearDownTestSuite.
std::unique_ptr<ViewLayout> ScreenLayouts::_layout;
ViewAssets ScreenLayouts::_assets;

// The views are built once per screen and each label is then given its texts in turn, language by
// language, so building is not repeated for every text.
TEST_F(ScreenLayouts, EveryLabelKeepsWholeWordsInsideItsElementInEveryLanguageOnEveryScreen) {
    auto& localization = Localization::LocalizationManager::Instance();
    const auto languages = localization.Languages();
    ASSERT_GE(languages.size(), 6u);
    int checked = 0;
    for (const ScreenCase& screen : Screens()) {
        BuiltScreens built = Build(screen);
        for (const auto& language : languages) {
            // Must come before TextsOf, which translates into the current language.
            ASSERT_TRUE(localization.SetCurrentLanguageCode(language.code));
            for (const BuiltView& view : built.views) {
                for (const ViewLayout::Element& element : _layout->ElementsOf(view.name)) {
                    const auto found = view.elements.find(element.name);
                    ASSERT_NE(found, view.elements.end());
                    // The label is a child named after its element, "ButtonPlayLabel" for
                    // "ButtonPlay". Elements without one have no text to check.
                    Engine::Transform* labelObject = found->second->Transform().Find(element.name + "Label");
                    if (labelObject == nullptr)
                        continue;
                    auto* label = labelObject->GameObject().GetComponent<Engine::UI::Text>();
                    ASSERT_NE(label, nullptr);
                    for (const std::string& text : TextsOf(element)) {
                        label->SetText(text);
                        // Read after SetText, so the layout and the font size in the message
                        // belong to this text.
                        const std::string misfit = Misfit(*label);
                        EXPECT_TRUE(misfit.empty())
                            << view.name << "/" << element.name << " in " << language.code << " on "
                            << screen.name << ": \"" << text << "\" at " << label->Layout().fontSize << ": "
                            << misfit;
                        ++checked;
                    }
                }
            }
        }
    }
    // Guards against passing because labels were no longer found or variants came back empty: far
    // fewer texts would be checked then.
    EXPECT_GT(checked, 1000);
}

// The label an icon goes with: its element's own, or that of the element it stays beside.
const ViewLayout::Element* LabelledBy(const ViewLayout& layout, const std::string& view,
                                      const ViewLayout::Element& element) {
    // An icon that is not placed beside another element goes with its own element's label. When
    // the named element does not exist the result is null, which the caller asserts against.
    if (element.beside.empty())
        return &element;
    for (const ViewLayout::Element& other : layout.ElementsOf(view))
        if (other.name == element.beside)
            return &other;
    return nullptr;
}

TEST_F(ScreenLayouts, EveryIconKeepsClearOfItsLabelAndNextToItInEveryLanguageOnEveryScreen) {
    auto& localization = Localization::LocalizationManager::Instance();
    int checked = 0;
    for (const ScreenCase& screen : Screens()) {
        BuiltScreens built = Build(screen);
        for (const auto& language : localization.Languages()) {
            ASSERT_TRUE(localization.SetCurrentLanguageCode(language.code));
            for (const BuiltView& view : built.views) {
                for (const ViewLayout::Element& element : _layout->ElementsOf(view.name)) {
                    // A toggle's icons mark its state at a fixed place.
                    if (element.icon.empty() || element.name.starts_with("Toggle"))
                        continue;
                    const ViewLayout::Element* labelled = LabelledBy(*_layout, view.name, element);
                    ASSERT_NE(labelled, nullptr) << view.name << "/" << element.name;
                    Engine::GameObject* holder = view.elements.at(element.name);
                    Engine::GameObject* text = view.elements.at(labelled->name);
                    // The icon hangs under its own element and the label under the labelled one.
                    // The two elements are the same unless the icon is set beside another.
                    Engine::Transform* iconObject = holder->Transform().Find(element.name + "Icon");
                    Engine::Transform* labelObject = text->Transform().Find(labelled->name + "Label");
                    if (iconObject == nullptr || labelObject == nullptr)
                        continue;  // a picture alone
                    auto* label = labelObject->GameObject().GetComponent<Engine::UI::Text>();
                    const auto* textRect = text->GetComponent<Engine::UI::RectTransform>();
                    // Canvas units per unit of the labelled element: the clearances are shares of its height.
                    const float height = textRect->GetRect().height;
                    // An element 180 high in its own units that covers 90 canvas units has a scale
                    // of 0.5.
                    const float scale = textRect->CanvasBounds().height / height;
                    for (const std::string& sample : TextsOf(*labelled)) {
                        label->SetText(sample);
                        // The icon's place depends on the text just set, so it is placed again by
                        // hand before measuring. An icon without this component stays where it was
                        // built.
                        if (auto* follow = holder->GetComponent<IconBesideText>())
                            follow->Place();
                        const Engine::UI::TextLayout& layout = label->Layout();
                        float pen = std::numeric_limits<float>::max();
                        // Lines can start at different places, so the leftmost start over all
                        // lines with glyphs is the one nearest the icon.
                        for (const auto& line : layout.lines)
                            if (line.glyphCount > 0)
                                pen = std::min(
                                    pen, layout.glyphs[static_cast<std::size_t>(line.firstGlyph)].pen.x);
                        // Still the starting value when no line has a glyph, in which case there
                        // is nothing to measure.
                        ASSERT_LT(pen, std::numeric_limits<float>::max());
                        // The pen is in the label's own coordinates and the icon's bounds are in
                        // canvas units, so the pen is converted before the two are subtracted.
                        const float textLeft = label->GetRectTransform()->LocalToCanvas({pen, 0.0f}).x;
                        const Engine::Rect icon = iconObject->GameObject()
                                                      .GetComponent<Engine::UI::RectTransform>()
                                                      ->CanvasBounds();
                        // Gap between the icon's right edge and the text as a share of the
                        // element's height. With a scale of 0.5 and a height of 180, a gap of 18
                        // canvas units is 36 of the element's units, a share of 0.2. The value is
                        // negative when the text starts left of the icon's right edge, which fails
                        // the lower limit.
                        const float clearance = (textLeft - icon.XMax()) / scale / height;
                        EXPECT_TRUE(clearance >= 0.05f && clearance <= 0.4f)
                            << view.name << "/" << element.name << " in " << language.code << " on "
                            << screen.name << ": \"" << sample << "\" starts " << clearance
                            << " of the height right of the icon " << Describe(icon);
                        ++checked;
                    }
                }
            }
        }
    }
    // As above, a floor on the count so that skipped icons cannot make the test pass on nothing.
    EXPECT_GT(checked, 100);
}

// Varies the screen but not the language: what is compared is the controls' rectangles, not their
// texts.
TEST_F(ScreenLayouts, NoTwoControlsOfAViewOverlapOnAnyScreen) {
    for (const ScreenCase& screen : Screens()) {
        BuiltScreens built = Build(screen);
        for (const BuiltView& view : built.views) {
            // Elements of different groups (one popup's content each) are never shown together.
            std::map<std::string, std::string> groupOf;
            for (const ViewLayout::Element& element : _layout->ElementsOf(view.name))
                groupOf[element.name] = element.group;
            std::vector<std::pair<std::string, Engine::Rect>> controls;
            for (const auto& [name, object] : view.elements)
                if (IsControl(name))
                    controls.emplace_back(name,
                                          object->GetComponent<Engine::UI::RectTransform>()->CanvasBounds());
            // Starting j after i takes each pair once and never compares a control with itself.
            for (std::size_t i = 0; i < controls.size(); ++i) {
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    // Only controls with the same group value are compared, so one inside a group
                    // is not held against one outside it.
                    if (groupOf[controls[i].first] != groupOf[controls[j].first])
                        continue;
                    const Engine::Rect& a = controls[i].second;
                    const Engine::Rect& b = controls[j].second;
                    // Rectangles overlap only when their ranges cross on both axes. If a ends at x
                    // 100 and b starts at 99.8, then 99.8 is not below 99.5 and they merely touch;
                    // with b starting at 99 they overlap horizontally.
                    const bool overlap = a.x < b.XMax() - Tolerance && b.x < a.XMax() - Tolerance &&
                                         a.y < b.YMax() - Tolerance && b.y < a.YMax() - Tolerance;
                    EXPECT_FALSE(overlap)
                        << view.name << ": " << controls[i].first << " " << Describe(a) << " and "
                        << controls[j].first << " " << Describe(b) << " on " << screen.name;
                }
            }
        }
    }
}

}  // namespace
