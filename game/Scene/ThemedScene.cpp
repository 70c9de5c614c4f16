/*
 * Ties the colours of the world and of the screens' buttons to the roles of the current theme.
 * Install first checks that the container offers a theme stream, then places themed components on
 * the camera, the ball, the emitters and the buttons, and on one helper object for what has no
 * object of its own, such as shared materials. Placement adds each component and injects it at
 * once, so the container must already be able to supply its dependencies. Colour placements share
 * one transition length.
 */
#include "game/Scene/ThemedScene.h"

#include "di/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/RenderSettings.h"
#include "engine/ui/Graphic.h"
#include "framework/Theme/Behaviours/ColorThemedBehaviours.h"
#include "framework/Theme/Behaviours/OtherThemedBehaviours.h"
#include "framework/Theme/IThemeChangedStream.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Scene/ViewBuilder.h"

#include <initializer_list>

namespace {

// The roles of a theme's lists, by index.
namespace Colors {
// These numbers are positions in a theme's colour list, so they must match the order in the
// themes. Index 8 is not placed by this code.
constexpr int Sky = 0;
constexpr int TrailTint = 1;
constexpr int Floor = 2;
constexpr int Ground = 3;
constexpr int Objects = 4;
constexpr int TouchedObjects = 5;
constexpr int Walls = 6;
constexpr int Accent = 7;
constexpr int Ball = 9;
constexpr int SkyZenith = 10;  // the sky straight up; Sky is its colour at the horizon
}  // namespace Colors
namespace Particles {
// Positions in a list of their own: 0 here is a particle gradient and has nothing to do with the
// sky colour at 0 above.
constexpr int Bursts = 0;
constexpr int Sparks = 1;
constexpr int Trails = 2;
}  // namespace Particles
constexpr int TrailGradient = 0;

constexpr float TransitionSeconds = 0.45f;

// The colour of the sky straight up, in the scene's render environment.
class SkyZenithThemedBehaviour final
    : public Theme::SerializedColorThemedBehaviour<Engine::RenderEnvironment> {
public:
    // The base gets no target, because this colour lives in the global render settings; GetColor
    // and SetColor reach it there.
    explicit SkyZenithThemedBehaviour(const Theme::ColorThemeSettings& settings)
        : SerializedColorThemedBehaviour(nullptr, settings) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<SkyZenithThemedBehaviour>(*this);
    }
    Engine::Color GetColor() const override { return Engine::RenderSettings::Environment().skyZenith; }
    void SetColor(const Engine::Color& color) override {
        // The environment is replaced as a whole, so it is read afresh and one field is changed. A
        // copy kept from earlier would undo changes made to the fog or the rest since then.
        Engine::RenderEnvironment environment = Engine::RenderSettings::Environment();
        environment.skyZenith = color;
        Engine::RenderSettings::SetEnvironment(environment);
    }
};

// Settings for a colour that fades to the new theme's value over TransitionSeconds.
Theme::ColorThemeSettings Lerped(int colorIndex, Theme::AlphaMethod alpha = Theme::AlphaMethod::UseTheme) {
    Theme::ColorThemeSettings settings;
    settings.colorIndex = colorIndex;
    settings.alphaMethod = alpha;
    settings.transition = Theme::Transition::Lerp;
    settings.transitionDuration = TransitionSeconds;
    return settings;
}

class Placement {
public:
    Placement(Engine::Scene& scene, Di::Container& container)
        : _container(container), _materials(scene.CreateGameObject("ThemedMaterials")) {}

    template <typename T, typename... Args>
    void Add(Engine::GameObject& object, Args&&... args) {
        // The component is attached first and injected second, so its dependencies arrive when it
        // already has its object.
        _container.Inject(object.AddComponent<T>(std::forward<Args>(args)...));
    }

    // A colour property of a shared material; the pieces drawn with it follow.
    void Material(const char* name, const char* property, int colorIndex) {
        // A material the library does not know is passed over without a message, and the rest is
        // still placed.
        if (Engine::Material* material = Engine::MaterialLibrary::Shared().FindMutable(name))
            Add<Theme::MaterialColorThemedBehaviour>(_materials, material, property, Lerped(colorIndex));
    }
    void MaterialWithAlpha(const char* name, int colorIndex) {
        // The alpha is read once, at placement, and passed along as the override, beside a theme
        // colour chosen by index.
        if (Engine::Material* material = Engine::MaterialLibrary::Shared().FindMutable(name))
            Add<Theme::MaterialColorOverrideAlphaThemedBehaviour>(_materials, material, "_Color",
                                                                  material->color.a, Lerped(colorIndex));
    }
    Engine::GameObject& MaterialsObject() { return _materials; }

private:
    Di::Container& _container;
    Engine::GameObject& _materials;
};

void PlaceOnWorld(GameScene& game, Placement& place) {
    // The sky colours the fog too: the far ground melts into it.
    Engine::RenderEnvironment environment = Engine::RenderSettings::Environment();
    // The environment was read back first, so fields other than these four keep their values.
    environment.fog = true;
    environment.fogStart = 28.0f;
    environment.fogEnd = 60.0f;
    environment.sky = true;
    Engine::RenderSettings::SetEnvironment(environment);
    place.Add<Theme::CameraColorThemedBehaviour>(game.Camera().GameObject(), Lerped(Colors::Sky), true);
    // The zenith belongs to no object in the scene, so its component sits on the helper object.
    place.Add<SkyZenithThemedBehaviour>(place.MaterialsObject(), Lerped(Colors::SkyZenith));

    place.Material("floor", "_Color", Colors::Floor);
    place.Material("ground", "_Color", Colors::Ground);
    place.Material("wall", "_Color", Colors::Walls);
    place.Material("ball", "_Color", Colors::Ball);
    // Three materials with two properties each make six components, all on the helper object.
    for (const char* piece : {"cube", "cylinder", "sphere"}) {
        place.Material(piece, "_Color", Colors::Objects);
        place.Material(piece, "_TouchedColor", Colors::TouchedObjects);
    }
    place.MaterialWithAlpha("arrow", Colors::Accent);

    for (Engine::ParticleEmitter* bursts : {&game.PoufEffect(), &game.BallPoufEffect()})
        place.Add<Theme::ParticlesMinMaxGradientThemedBehaviour>(bursts->GameObject(), Particles::Bursts);
    for (Engine::ParticleEmitter* sparks : {&game.Gain1Effect(), &game.CollectEffect()})
        place.Add<Theme::ParticlesMinMaxGradientThemedBehaviour>(sparks->GameObject(), Particles::Sparks);
    // This emitter takes a single colour, so it needs an index into the colour list and a
    // transition, unlike the gradient ones around it.
    place.Add<Theme::ParticlesColorThemedBehaviour>(game.Gain2Effect().GameObject(), Lerped(Colors::Accent));
    place.Add<Theme::ParticlesMinMaxGradientThemedBehaviour>(game.TrailEffect().GameObject(),
                                                             Particles::Trails);

    // A ribbon behind the ball, coloured by the theme's trail gradient and tint.
    Engine::GameObject& ball = game.Player().GameObject();
    // A trail the ball already has is reused with its own time and width; the settings below apply
    // to a new one.
    auto* ribbon = ball.GetComponent<Engine::TrailRenderer>();
    if (ribbon == nullptr) {
        Engine::TrailRendererSettings ribbonSettings;
        ribbonSettings.time = 0.35f;
        ribbonSettings.width = 0.45f;
        ribbon = &ball.AddComponent<Engine::TrailRenderer>(ribbonSettings);
    }
    place.Add<Theme::TrailGradientThemedBehaviour>(ball, TrailGradient);
    // This component sits on the helper object and not on the ball, so the ribbon is passed to it
    // explicitly.
    place.Add<Theme::TrailColorThemedBehaviour>(place.MaterialsObject(), ribbon, Lerped(Colors::TrailTint));
}

// The main buttons carry the accent; the titles keep the game's own yellow, which the end
// screens' congratulation is known by.
void PlaceOnViews(const std::vector<BuiltView>& views, Placement& place) {
    for (const BuiltView& view : views) {
        for (const char* name : {"ButtonPlay", "ButtonBack"}) {
            auto it = view.elements.find(name);
            // A view without the button is skipped, and so is an element without a graphic, which
            // would have nothing to colour.
            if (it != view.elements.end() && it->second->GetComponent<Engine::UI::Graphic>() != nullptr)
                place.Add<Theme::GraphicColorThemedBehaviour>(
                    *it->second, Lerped(Colors::Accent, Theme::AlphaMethod::UseAwake));
        }
    }
}

}  // namespace

void ThemedScene::Install(GameScene& game, const std::vector<BuiltView>& views, Di::Container& container) {
    // Checked before anything is changed, so without a stream the fog, the sky and the materials
    // stay untouched too.
    if (container.TryResolve<Theme::IThemeChangedStream>() == nullptr) {
        Engine::Log::Warning("No theme stream: the scene keeps its authored colours");
        return;
    }
    // Needed during the placement only: the components it adds belong to the scene's objects and
    // stay when it goes.
    Placement place(game.Scene(), container);
    PlaceOnWorld(game, place);
    PlaceOnViews(views, place);
}
