/*
 * Adapters that let a theme read and write one colour on different targets: cameras, graphics,
 * particles, materials and trails. Each pairs GetColor with SetColor and tolerates a missing
 * target by reading a clear colour and skipping the write to it. Materials need OnCreated first,
 * since it settles how their colour property is reached.
 */
#include "framework/Theme/Behaviours/ColorThemedBehaviours.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/RenderSettings.h"
#include "engine/ui/Graphic.h"

namespace Theme {

std::unique_ptr<Engine::Component> CameraColorThemedBehaviour::Clone() const {
    return std::make_unique<CameraColorThemedBehaviour>(*this);
}

Engine::Color CameraColorThemedBehaviour::GetColor() const {
    return Component() != nullptr ? Component()->BackgroundColor() : Engine::Color::Clear();
}

void CameraColorThemedBehaviour::SetColor(const Engine::Color& color) {
    if (Component() != nullptr)
        Component()->SetBackgroundColor(color);
    // Fog is global rather than part of the camera, so it is updated even when the camera
    // component is missing.
    if (_applyFog) {
        // The whole environment is read, changed and written back, so that its other settings
        // survive.
        Engine::RenderEnvironment environment = Engine::RenderSettings::Environment();
        environment.fogColor = color;
        Engine::RenderSettings::SetEnvironment(environment);
    }
}

std::unique_ptr<Engine::Component> GraphicColorThemedBehaviour::Clone() const {
    return std::make_unique<GraphicColorThemedBehaviour>(*this);
}

Engine::Color GraphicColorThemedBehaviour::GetColor() const {
    return Component() != nullptr ? Component()->Color() : Engine::Color::Clear();
}

void GraphicColorThemedBehaviour::SetColor(const Engine::Color& color) {
    if (Component() != nullptr)
        Component()->SetColor(color);
}

std::unique_ptr<Engine::Component> ParticlesColorThemedBehaviour::Clone() const {
    return std::make_unique<ParticlesColorThemedBehaviour>(*this);
}

Engine::Color ParticlesColorThemedBehaviour::GetColor() const {
    return Component() != nullptr ? Component()->StartColor().SingleColor() : Engine::Color::Clear();
}

void ParticlesColorThemedBehaviour::SetColor(const Engine::Color& color) {
    if (Component() != nullptr)
        Component()->SetStartColor(color);
}

std::unique_ptr<Engine::Component> MaterialColorThemedBehaviour::Clone() const {
    return std::make_unique<MaterialColorThemedBehaviour>(*this);
}

// Two known property names map to direct members of the material. Any other name leaves the slot
// unset here, and the colour is then accessed by property name.
void MaterialColorThemedBehaviour::OnCreated() {
    if (_propertyName == "_Color")
        _slot = &Engine::Material::color;
    else if (_propertyName == "_TouchedColor")
        _slot = &Engine::Material::touchedColor;
    if (_component == nullptr)
        Detail::ReportMissingComponent(GameObject(), typeid(Engine::Material));
    // Runs after the slot is chosen, so that a colour access made from the base implementation
    // already reaches the right property.
    SerializedColorThemedBehaviour::OnCreated();
}

Engine::Color MaterialColorThemedBehaviour::GetColor() const {
    if (_component == nullptr)
        return Engine::Color::Clear();
    // Must choose between slot and name just as SetColor does, or reads and writes would touch
    // different values.
    return _slot != nullptr ? _component->*_slot : _component->GetColor(_propertyName);
}

void MaterialColorThemedBehaviour::SetColor(const Engine::Color& color) {
    if (_component == nullptr)
        return;
    if (_slot != nullptr)
        _component->*_slot = color;
    else
        _component->SetColor(_propertyName, color);
}

// Needs its own override: the inherited one would create a plain MaterialColorThemedBehaviour and
// lose the alpha.
std::unique_ptr<Engine::Component> MaterialColorOverrideAlphaThemedBehaviour::Clone() const {
    return std::make_unique<MaterialColorOverrideAlphaThemedBehaviour>(*this);
}

// The theme's alpha is replaced by the configured one: {1, 0.5, 0, 1} with _alpha 0.3 is written
// as {1, 0.5, 0, 0.3}.
void MaterialColorOverrideAlphaThemedBehaviour::SetColor(const Engine::Color& color) {
    MaterialColorThemedBehaviour::SetColor({color.r, color.g, color.b, _alpha});
}

std::unique_ptr<Engine::Component> TrailColorThemedBehaviour::Clone() const {
    return std::make_unique<TrailColorThemedBehaviour>(*this);
}

// Reports the start colour only; the end colour shares its RGB once SetColor has run, but may
// differ in alpha.
Engine::Color TrailColorThemedBehaviour::GetColor() const {
    return _component != nullptr ? _component->StartColor() : Engine::Color::Clear();
}

void TrailColorThemedBehaviour::SetColor(const Engine::Color& color) {
    if (_component == nullptr)
        return;
    // Both alphas are kept so that the trail's fade survives a theme change. With start alpha 1
    // and end alpha 0, a red theme gives opaque red fading to transparent red, whatever the theme
    // colour's own alpha.
    const Engine::Color start = _component->StartColor();
    const Engine::Color end = _component->EndColor();
    _component->SetStartColor({color.r, color.g, color.b, start.a});
    _component->SetEndColor({color.r, color.g, color.b, end.a});
}

}  // namespace Theme
