/*
 * Applies the theme's gradient, sprite or particle colour to one trail, image or emitter. The
 * trail and the emitter are looked up at creation, before the theme subscription begins, because
 * the current theme can arrive during that very call; the image is handed in by the constructor.
 * Entries are picked by index through ThemeEntry, and a missing entry or target means nothing is
 * written.
 */
#include "framework/Theme/Behaviours/OtherThemedBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"

namespace Theme {

std::unique_ptr<Engine::Component> TrailGradientThemedBehaviour::Clone() const {
    // The copy's `_trail` still points at the source's trail until its own OnCreated looks it up
    // again.
    return std::make_unique<TrailGradientThemedBehaviour>(*this);
}

void TrailGradientThemedBehaviour::OnCreated() {
    _trail = GameObject().GetComponent<Engine::TrailRenderer>();
    if (_trail == nullptr)
        Detail::ReportMissingComponent(GameObject(), typeid(Engine::TrailRenderer));
}

Engine::Gradient TrailGradientThemedBehaviour::GetGradient() const {
    return _trail != nullptr ? _trail->ColorGradient() : Engine::Gradient{};
}

void TrailGradientThemedBehaviour::SetGradient(const Engine::Gradient& gradient) {
    if (_trail != nullptr)
        _trail->SetColorGradient(gradient);
}

std::unique_ptr<Engine::Component> SpriteThemedBehaviour::Clone() const {
    return std::make_unique<SpriteThemedBehaviour>(*this);
}

void SpriteThemedBehaviour::ChangeTheme(const ThemeDefinition& theme) {
    // Looked up before the image is checked, so a bad index is logged even without an image.
    const std::string* name = ThemeEntry(theme.sprites, _spriteIndex, theme, "sprites");
    if (name == nullptr || _image == nullptr)
        return;
    // An empty lookup function is treated like an unknown name: both end in the log line below.
    std::shared_ptr<const Engine::UI::Sprite> sprite = _lookup ? _lookup(*name) : nullptr;
    if (!sprite) {
        Engine::Log::ErrorFormat("{0}: no atlas has the sprite {1}: the image keeps its sprite",
                                 theme.ToString(), *name);
        return;
    }
    _image->SetSprite(std::move(sprite));
}

std::unique_ptr<Engine::Component> ParticlesMinMaxGradientThemedBehaviour::Clone() const {
    return std::make_unique<ParticlesMinMaxGradientThemedBehaviour>(*this);
}

// Repeats the steps of ThemedBehaviour::Awake, since this class derives from Component directly.
void ParticlesMinMaxGradientThemedBehaviour::Awake() {
    _emitter = GameObject().GetComponent<Engine::ParticleEmitter>();
    if (_emitter == nullptr)
        Detail::ReportMissingComponent(GameObject(), typeid(Engine::ParticleEmitter));
    _subscription.Begin([this](const ThemeDefinition& theme) { ChangeTheme(theme); });
}

void ParticlesMinMaxGradientThemedBehaviour::OnDestroy() {
    _subscription.End();
}

void ParticlesMinMaxGradientThemedBehaviour::ChangeTheme(const ThemeDefinition& theme) {
    const ParticleColorSetting* setting =
        ThemeEntry(theme.particlesColor, _colorIndex, theme, "particlesColor");
    if (setting != nullptr && _emitter != nullptr)
        _emitter->SetStartColor(*setting);
}

}  // namespace Theme
