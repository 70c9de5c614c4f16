/*
 * Checks that theme JSON becomes theme definitions, that a malformed theme is refused with a
 * message naming the bad member, and that a container-built stream settles on one theme. The first
 * case reads the authored content from disk; the next two parse literal text under a made-up path,
 * which supplies the fallback name or the error prefix. The last case skips the loader and binds a
 * hand-made list beside the stream.
 */
#include "di/Container.h"
#include "framework/Theme/ThemeDefinitionLoader.h"
#include "framework/Theme/UniqueThemeStream.h"
#include "support/LogCapture.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path Content = VARNEL_CONTENT_DIR;

TEST(ThemeDefinitionLoaderTest, TheAuthoredThemesLoadWithEveryList) {
    Testing::LogCapture log;
    auto themes = Theme::ThemeDefinitionLoader::FromDirectory(Content / "themes");
    ASSERT_TRUE(themes) << themes.Error();
    // At least three themes must come from the directory, which also guarantees that front() in
    // the loop has something to compare with.
    ASSERT_GE(themes.Value().size(), 3u);
    // The bonus theme is loaded by its own path and appended, so the length checks below cover it
    // as well.
    auto bonus = Theme::ThemeDefinitionLoader::FromFile(Content / "themes/bonus/bonus-gold.json");
    ASSERT_TRUE(bonus) << bonus.Error();
    themes.Value().push_back(bonus.Value());
    for (const auto& theme : themes.Value()) {
        // Every theme answers every index the scene uses: same list lengths everywhere.
        EXPECT_EQ(theme->colors.size(), themes.Value().front()->colors.size()) << theme->ToString();
        EXPECT_EQ(theme->particlesColor.size(), themes.Value().front()->particlesColor.size())
            << theme->ToString();
        EXPECT_EQ(theme->gradients.size(), themes.Value().front()->gradients.size()) << theme->ToString();
        EXPECT_EQ(theme->sprites.size(), themes.Value().front()->sprites.size()) << theme->ToString();
    }
    EXPECT_EQ(bonus.Value()->ToString(), "theme: bonus-gold");
    // The capture was in place before loading, so even a warning about the authored content fails
    // here.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ThemeDefinitionLoaderTest, ReadsEachParticleColourForm) {
    auto theme = Theme::ThemeDefinitionLoader::FromText(R"({
        "colors": ["#FF000080", [0, 1, 0]],
        "particlesColor": [
            {"color": "#0000FF"},
            {"randomBetweenColors": ["#000000", "#FFFFFF"]},
            {"gradient": {"colorKeys": [{"time": 0, "color": "#FF0000"}]}},
            {"randomBetweenGradients": [{}, {"mode": "fixed"}]}
        ]
    })",
                                                        "content/themes/plain.json");
    ASSERT_TRUE(theme) << theme.Error();
    const auto& t = *theme.Value();
    EXPECT_EQ(t.name, "plain");  // the file's name when none is given
    // The last two hex digits are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_EQ(t.colors[0], (Engine::Color{1, 0, 0, 128.0f / 255.0f}));
    using Mode = Theme::ParticleColorSetting::Mode;
    ASSERT_EQ(t.particlesColor.size(), 4u);
    EXPECT_EQ(t.particlesColor[0].mode, Mode::Color);
    // Six hex digits give no alpha, which then becomes 1.
    EXPECT_EQ(t.particlesColor[0].colorMin, (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(t.particlesColor[1].mode, Mode::TwoColors);
    EXPECT_EQ(t.particlesColor[1].colorMax, Engine::Color::White());
    EXPECT_EQ(t.particlesColor[2].mode, Mode::Gradient);
    EXPECT_EQ(t.particlesColor[3].mode, Mode::TwoGradients);
    // Its first gradient was an empty object, which is accepted; the second set nothing but the
    // mode.
    EXPECT_EQ(t.particlesColor[3].gradientMax.Mode(), Engine::GradientMode::Fixed);
}

TEST(ThemeDefinitionLoaderTest, RefusesABadThemeNamingTheMember) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"colour": []})", "t.json: colour: unknown member"},
        {R"({"colors": ["red"]})", "t.json: colors[0]: "},
        {R"({"particlesColor": [{"color": "#FFFFFF", "gradient": {}}]})",
         "t.json: particlesColor[0]: expected exactly one"},
        {R"({"particlesColor": [{"randomBetweenColors": ["#FFFFFF"]}]})",
         "t.json: particlesColor[0].randomBetweenColors: expected two colours"},
        {R"({"gradients": [{"mode": "sideways"}]})", "t.json: gradients[0].mode: "},
        {R"({"sprites": [1]})", "t.json: sprites[0]: "},
    };
    for (const Case& c : cases) {
        Testing::LogCapture log;
        auto theme = Theme::ThemeDefinitionLoader::FromText(c.text, "t.json");
        ASSERT_FALSE(theme) << c.text;
        // Searching from position 0 yields 0 only when the message starts with the expected text,
        // so the wording after that prefix may change freely.
        EXPECT_EQ(theme.Error().rfind(c.error, 0), 0u) << c.text << "\n -> " << theme.Error();
        // A refusal is logged once; the capture is renewed for each case, so counts do not add up.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    }
}

TEST(UniqueThemeStreamTest, OneThemeForTheWholeRun) {
    auto themes = std::make_shared<Theme::ThemeList>();
    for (const char* name : {"a", "b", "c"}) {
        auto theme = std::make_shared<Theme::ThemeDefinition>();
        theme->name = name;
        themes->push_back(theme);
    }
    Di::Container container;
    container.Bind<Rx::CompositeDisposable>().AsSingle();
    container.Bind<Theme::ThemeList>().FromInstance(themes);
    container.BindInterfacesAndSelfTo<Theme::UniqueThemeStream, Theme::IThemeChangedStream>()
        .AsSingle()
        .NonLazy();
    ASSERT_TRUE(container.Start());
    auto stream = container.Resolve<Theme::IThemeChangedStream>();
    auto first = Testing::Record(stream);
    auto late = Testing::Record(stream);
    // Three themes are bound but one value arrives, and it does so during the subscription. Which
    // of the three it is stays open; the late subscriber must get the same pointer.
    ASSERT_EQ(first.Values().size(), 1u);
    EXPECT_EQ(late.Values(), first.Values());
}

}  // namespace
