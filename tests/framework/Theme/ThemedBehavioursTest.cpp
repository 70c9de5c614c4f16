/*
 * Feeds themed behaviours from a replaying fake stream and checks what reaches cameras, trails,
 * materials and particle emitters, then checks the installer's bindings in a real container. A
 * fixture test adds a component and its themed behaviour, hands over the stream through injection,
 * and may publish further themes. Immediate settings show their result as soon as the theme
 * arrives, whereas a lerp moves only when the fixture advances the clock and updates the scene.
 * Time and render settings are global state, so the fixture resets them before and after each
 * test.
 */
#include "di/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/RenderSettings.h"
#include "framework/Theme/Behaviours/ColorThemedBehaviours.h"
#include "framework/Theme/Behaviours/OtherThemedBehaviours.h"
#include "framework/Theme/ThemeInstaller.h"
#include "framework/Theme/UniqueThemeStream.h"
#include "rx/BehaviorSubject.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Color;
using Theme::AlphaMethod;
using Theme::ColorThemeSettings;
using Theme::Transition;

// The current theme, replayed to each subscriber, then every change.
class FakeThemes : public Theme::IThemeChangedStream {
public:
    explicit FakeThemes(Theme::ThemePtr first) : _subject(std::move(first)) {}
    using Rx::IObservable<Theme::ThemePtr>::Subscribe;
    // The using declaration above keeps the base class's other Subscribe overloads visible, which
    // this override would otherwise hide.
    Rx::Disposable Subscribe(Rx::ObserverPtr<Theme::ThemePtr> observer) override {
        return _subject.Subscribe(std::move(observer));
    }
    void Publish(Theme::ThemePtr theme) { _subject.OnNext(std::move(theme)); }

private:
    Rx::BehaviorSubject<Theme::ThemePtr> _subject;
};

// Gives the colour, gradient and particle lists one entry each, so 0 is the only index a test can
// use without causing an error. The particle entry runs from the given colour to white.
Theme::ThemePtr MakeTheme(const char* name, Color color, Engine::Gradient gradient = {}) {
    auto theme = std::make_shared<Theme::ThemeDefinition>();
    theme->name = name;
    theme->colors = {color};
    theme->gradients = {std::move(gradient)};
    theme->particlesColor = {Engine::MinMaxGradient::Between(color, Color::White())};
    return theme;
}

// A dark grey that matches none of the fixture's theme colours, so a background nobody themed can
// be told from a themed one.
Engine::CameraSettings Background(float alpha) {
    Engine::CameraSettings settings;
    settings.backgroundColor = {0.1f, 0.1f, 0.1f, alpha};
    return settings;
}

// Alpha has keys of its own and fades from 1 to 0, whatever alphas the two colours carry.
Engine::Gradient TwoKeys(Color from, Color to) {
    return Engine::Gradient({{from, 0.0f}, {to, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
}

// Leaves the colour index at its default, which has to be 0 for the one-colour themes made above.
ColorThemeSettings Settings(AlphaMethod alpha, Transition transition = Transition::Immediate,
                            float duration = 1.0f) {
    ColorThemeSettings settings;
    settings.alphaMethod = alpha;
    settings.transition = transition;
    settings.transitionDuration = duration;
    return settings;
}

class ThemedTest : public testing::Test {
protected:
    ThemedTest() {
        Engine::Time::Reset();
        Engine::RenderSettings::Reset();
    }
    ~ThemedTest() override {
        Engine::Time::Reset();
        Engine::RenderSettings::Reset();
    }

    // Hands over the stream without a container and returns the same reference, so a call can wrap
    // AddComponent. For a behaviour that is already created, the current theme is applied before
    // this returns.
    template <typename T>
    T& Inject(T& behaviour) {
        behaviour.InjectBase(themes);
        return behaviour;
    }
    Engine::Camera& CameraWithAlpha(float alpha) {
        return object.AddComponent<Engine::Camera>(Background(alpha));
    }
    // Plays one frame of the given length, however long: Run(0.5f) is a single half-second step,
    // not many small ones. The clock has to move before the update, since tweens read their
    // progress from it.
    void Run(float seconds) {
        now += seconds;
        Engine::Time::BeginFrame(seconds, now);
        scene.Update();
    }

    // The alphas 0.3, 0.6 and 1 differ so that a test can tell a theme's alpha from one the
    // component kept.
    const Color red{1.0f, 0.0f, 0.0f, 0.3f};
    const Color blue{0.0f, 0.0f, 1.0f, 0.6f};
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    // Members are initialised in the order written: the first theme needs red, and the object
    // further down needs the scene.
    std::shared_ptr<FakeThemes> themes = std::make_shared<FakeThemes>(MakeTheme("red", red));
    Engine::Scene scene;
    Engine::GameObject& object = scene.CreateGameObject("element");
    double now = 0.0;
};

TEST_F(ThemedTest, ElementsTakeTheCurrentThemeAtCreationAndFollowUntilDestroyed) {
    themes->Publish(MakeTheme("blue", blue));
    // Created after the change: the current theme, not the startup one.
    CameraWithAlpha(1.0f);
    auto& themed =
        Inject(object.AddComponent<Theme::CameraColorThemedBehaviour>(Settings(AlphaMethod::UseTheme)));
    EXPECT_EQ(themed.Component()->BackgroundColor(), blue);
    // Injected before creation (an inactive object): it waits for its creation.
    Engine::GameObject& later = scene.CreateGameObject("later");
    later.SetActive(false);
    later.AddComponent<Engine::Camera>();
    // The object was deactivated before this component was added, so injection alone must leave
    // its camera as it was.
    Inject(later.AddComponent<Theme::CameraColorThemedBehaviour>(Settings(AlphaMethod::UseTheme)));
    EXPECT_NE(later.GetComponent<Engine::Camera>()->BackgroundColor(), blue);
    later.SetActive(true);
    EXPECT_EQ(later.GetComponent<Engine::Camera>()->BackgroundColor(), blue);

    themes->Publish(MakeTheme("green", green));
    EXPECT_EQ(themed.Component()->BackgroundColor(), green);
    scene.Destroy(themed);
    scene.FlushDestroyed();
    // The flush has completed the destruction, so this theme must reach the second camera only:
    // the first stays green while the other turns red.
    themes->Publish(MakeTheme("red", red));
    EXPECT_EQ(object.GetComponent<Engine::Camera>()->BackgroundColor(), green);
    EXPECT_EQ(later.GetComponent<Engine::Camera>()->BackgroundColor(), red);
}

TEST_F(ThemedTest, AlphaMethodsKeepTheCreationAlphaTheCurrentOneOrThePalettes) {
    // Each possible source has its own alpha: 0.8 on the camera when the behaviour is created, 0.5
    // set on it later, and 0.6 in the blue theme published last. The final alpha therefore tells
    // which source was used.
    struct Case {
        AlphaMethod method;
        float expected;
    } cases[] = {
        {AlphaMethod::UseAwake, 0.8f}, {AlphaMethod::DontTouch, 0.5f}, {AlphaMethod::UseTheme, 0.6f}};
    for (const Case& c : cases) {
        Engine::GameObject& element = scene.CreateGameObject("alpha");
        auto& camera = element.AddComponent<Engine::Camera>(Background(0.8f));
        auto& themed = element.AddComponent<Theme::CameraColorThemedBehaviour>(Settings(c.method));
        themed.InjectBase(themes);
        // Injection has already applied the red theme with its alpha of 0.3, yet the remembered
        // value must be the one from before.
        EXPECT_FLOAT_EQ(themed.OriginalAlpha(), 0.8f);
        camera.SetBackgroundColor({0.1f, 0.1f, 0.1f, 0.5f});
        // Green, with alpha 1, comes between two blues, so an alpha picked up from one theme and
        // carried into the next would show.
        for (const Color& next : {blue, green, blue}) {
            themes->Publish(MakeTheme("next", next));
            if (c.method == AlphaMethod::DontTouch) {
                EXPECT_FLOAT_EQ(camera.BackgroundColor().a, 0.5f);
            }
        }
        const Color shown = camera.BackgroundColor();
        // The alpha is levelled to 1 on both sides here because it is compared separately below.
        EXPECT_EQ(Color(shown.r, shown.g, shown.b, 1.0f), Color(0.0f, 0.0f, 1.0f, 1.0f));
        EXPECT_FLOAT_EQ(shown.a, c.expected) << static_cast<int>(c.method);
    }
}

TEST_F(ThemedTest, LerpTweensFromTheCurrentColourAndARechangeRetargets) {
    auto& camera = CameraWithAlpha(1.0f);
    // Black has no red in it and the current theme is pure red, so the red channel reads directly
    // as the tween's progress.
    camera.SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    Inject(object.AddComponent<Theme::CameraColorThemedBehaviour>(
        Settings(AlphaMethod::UseTheme, Transition::Lerp, 1.0f), true));
    EXPECT_EQ(camera.BackgroundColor(), Color(0.0f, 0.0f, 0.0f, 1.0f)) << "a tween does not jump";
    Run(0.5f);
    const Color halfway = camera.BackgroundColor();
    // The bounds are wide on purpose: the test asks for a colour strictly between the two ends and
    // does not fix the easing curve.
    EXPECT_GT(halfway.r, 0.05f);
    EXPECT_LT(halfway.r, 0.95f);
    EXPECT_EQ(Engine::RenderSettings::Environment().fogColor, halfway) << "the fog follows the sky";
    // A new theme in the middle: from where the colour has got to, towards the new one.
    themes->Publish(MakeTheme("green", green));
    // Publishing starts the new tween but moves nothing until the next update.
    EXPECT_EQ(camera.BackgroundColor(), halfway);
    // Twelve steps make 1.2 seconds against a duration of 1, so float rounding in the steps cannot
    // leave the tween short. The end colour must then match exactly.
    for (int i = 0; i < 12; ++i)
        Run(0.1f);
    EXPECT_EQ(camera.BackgroundColor(), green);
    EXPECT_EQ(Engine::RenderSettings::Environment().fogColor, green);
}

TEST_F(ThemedTest, AuthoringErrorsAreLoggedAndTheElementKeepsItsColour) {
    Testing::LogCapture log;
    auto& camera = CameraWithAlpha(1.0f);
    const Color before = camera.BackgroundColor();
    ColorThemeSettings beyond = Settings(AlphaMethod::UseTheme);
    // The red theme has a single colour, so index 3 lies past the end of its list.
    beyond.colorIndex = 3;
    Inject(object.AddComponent<Theme::CameraColorThemedBehaviour>(beyond));
    ColorThemeSettings badTransition = Settings(AlphaMethod::UseTheme);
    // The cast imitates a bad number in authored data; it has to be reported rather than treated
    // as one of the known transitions.
    badTransition.transition = static_cast<Transition>(7);
    Engine::GameObject& other = scene.CreateGameObject("other");
    auto& otherCamera = other.AddComponent<Engine::Camera>();
    const Color otherBefore = otherCamera.BackgroundColor();
    Inject(other.AddComponent<Theme::CameraColorThemedBehaviour>(badTransition));
    // No camera to colour at all.
    Inject(scene.CreateGameObject("empty").AddComponent<Theme::CameraColorThemedBehaviour>());
    EXPECT_EQ(camera.BackgroundColor(), before);
    EXPECT_EQ(otherCamera.BackgroundColor(), otherBefore);
    // Each message identifies its culprit: the theme and index, the bad number, or the element's
    // name.
    EXPECT_TRUE(log.ContainsSubstring("theme: red has no colors entry 3"));
    EXPECT_TRUE(log.ContainsSubstring("Transition 7 is out of range"));
    EXPECT_TRUE(log.ContainsSubstring("The themed element empty has no"));
}

TEST_F(ThemedTest, TrailsKeepTheirOwnAlphasAndTakeTheGradient) {
    // The two ends get different alphas so that a behaviour copying one of them to both would be
    // caught.
    auto& trail = object.AddComponent<Engine::TrailRenderer>();
    trail.SetStartColor({1.0f, 1.0f, 1.0f, 0.9f});
    trail.SetEndColor({1.0f, 1.0f, 1.0f, 0.2f});
    themes->Publish(MakeTheme("blue", blue, TwoKeys(blue, green)));
    Inject(object.AddComponent<Theme::TrailColorThemedBehaviour>(&trail, Settings(AlphaMethod::UseTheme)));
    // A second behaviour on the same trail writes only the gradient, so it must not disturb the
    // start and end colours set by the first.
    Inject(object.AddComponent<Theme::TrailGradientThemedBehaviour>(0));
    // Even with UseTheme the alpha of 0.6 in the blue theme is not taken: the ends keep 0.9 and
    // 0.2.
    EXPECT_EQ(trail.StartColor(), Color(0.0f, 0.0f, 1.0f, 0.9f));
    EXPECT_EQ(trail.EndColor(), Color(0.0f, 0.0f, 1.0f, 0.2f));
    EXPECT_EQ(trail.ColorGradient().ColorKeys(), TwoKeys(blue, green).ColorKeys());
    // Both behaviours stay subscribed, so one publish has to update the plain colours and the
    // gradient together.
    themes->Publish(MakeTheme("green", green, TwoKeys(red, red)));
    EXPECT_EQ(trail.StartColor(), Color(0.0f, 1.0f, 0.0f, 0.9f));
    EXPECT_EQ(trail.EndColor(), Color(0.0f, 1.0f, 0.0f, 0.2f));
    EXPECT_EQ(trail.ColorGradient().ColorKeys(), TwoKeys(red, red).ColorKeys());
}

TEST_F(ThemedTest, MaterialsTakeTheNamedPropertyAndTheOverrideAlpha) {
    Engine::Material material;
    material.color = {0.5f, 0.5f, 0.5f, 1.0f};
    material.touchedColor = Color::White();
    // This colour is stored by name, while _TouchedColor and _Color below end up in the material's
    // own fields; the themed behaviour must reach both kinds.
    material.SetColor("_RimColor", Color::Black());
    Inject(object.AddComponent<Theme::MaterialColorThemedBehaviour>(&material, "_TouchedColor",
                                                                    Settings(AlphaMethod::UseTheme)));
    Inject(object.AddComponent<Theme::MaterialColorOverrideAlphaThemedBehaviour>(
        &material, "_Color", 0.25f, Settings(AlphaMethod::UseTheme)));
    Inject(object.AddComponent<Theme::MaterialColorThemedBehaviour>(&material, "_RimColor",
                                                                    Settings(AlphaMethod::UseAwake)));
    EXPECT_EQ(material.touchedColor, red);
    // The override of 0.25 wins over the red theme's alpha of 0.3, although the settings say
    // UseTheme.
    EXPECT_EQ(material.color, Color(1.0f, 0.0f, 0.0f, 0.25f));
    // UseAwake keeps the alpha that black had when the behaviour was created, which is 1.
    EXPECT_EQ(material.GetColor("_RimColor"), Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(ThemedTest, ParticlesTakeASingleColourOrTheWholeSetting) {
    auto& emitter = object.AddComponent<Engine::ParticleEmitter>();
    Engine::GameObject& other = scene.CreateGameObject("sparks");
    auto& sparks = other.AddComponent<Engine::ParticleEmitter>();
    Inject(object.AddComponent<Theme::ParticlesColorThemedBehaviour>(Settings(AlphaMethod::UseTheme)));
    // Index 0 picks the theme's particle entry, the pair made of the theme colour and white,
    // instead of its plain colour.
    other.AddComponent<Theme::ParticlesMinMaxGradientThemedBehaviour>(0).InjectBase(themes);
    EXPECT_FALSE(emitter.StartColor().IsRandom());
    EXPECT_EQ(emitter.StartColor().SingleColor(), red);
    // The emitter's settings must agree with its getter, so the themed colour is not held in a
    // separate place.
    EXPECT_EQ(emitter.Settings().startColor, red);
    // Stops here on another mode, since colorMin and colorMax describe the colour only when there
    // are two.
    ASSERT_EQ(sparks.StartColor().mode, Engine::MinMaxGradient::Mode::TwoColors);
    EXPECT_EQ(sparks.StartColor().colorMin, red);
    EXPECT_EQ(sparks.StartColor().colorMax, Color::White());
}

TEST(ThemeInstallerTest, BindsTheListAndTheSimpleStreamOnlyWhenAsked) {
    for (bool simple : {false, true}) {
        Theme::ThemeInstaller installer;
        installer.collections = {MakeTheme("only", Color::Black())};
        installer.useSimpleTheme = simple;
        Di::Container container;
        container.Install(installer);
        ASSERT_TRUE(container.Start());
        // The list is bound in both passes; only the stream depends on the flag.
        ASSERT_NE(container.TryResolve<Theme::ThemeList>(), nullptr);
        EXPECT_EQ(container.TryResolve<Theme::ThemeList>()->size(), 1u);
        auto stream = container.TryResolve<Theme::IThemeChangedStream>();
        // Without the flag nothing provides the stream, and TryResolve answers with null instead
        // of failing.
        ASSERT_EQ(stream != nullptr, simple);
        if (!simple)
            continue;
        // The interface and the concrete type must lead to one object, or two parts of a scene
        // could follow different streams.
        EXPECT_EQ(dynamic_cast<Theme::UniqueThemeStream*>(stream.get()),
                  container.TryResolve<Theme::UniqueThemeStream>().get());
        std::string seen;
        // The theme arrives while Subscribe runs, so the name can be checked right after. The
        // lambda writes to a local, hence the explicit Dispose before that local goes away.
        auto subscription = stream->Subscribe([&seen](const Theme::ThemePtr& theme) { seen = theme->name; });
        EXPECT_EQ(seen, "only");
        subscription.Dispose();
    }
}

}  // namespace
