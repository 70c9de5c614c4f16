#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Gradient.h"

namespace Engine {

enum class ParticleBlend {
    Alpha,     ///< smoke and puffs: covers what is behind
    Additive,  ///< sparks and glows: adds light
};

// How a ParticleEmitter's particles look; put it on the emitter's object (without one the
// defaults below apply). Particles are camera-facing soft discs.
struct ParticleRendererSettings {
    // Size factor over the particle's normalised age (0 born, 1 dead); empty: the default swell
    // to full size over the first 15 % of the life and shrink to nothing over the last 40 %.
    AnimationCurve sizeOverLifetime;
    // Multiplies the particle's colour over its normalised age; without keys: opaque white, with
    // the default fade-out of alpha over the last half of the life.
    Gradient colorOverLifetime;
    bool defaultFade = true;  ///< with an empty gradient, fade alpha out over the last half
    ParticleBlend blend = ParticleBlend::Alpha;
    float softness = 0.5f;  ///< 0: hard-edged disc, 1: soft all the way from the centre
};

class ParticleRenderer : public ComponentT<ParticleRenderer> {
public:
    explicit ParticleRenderer(const ParticleRendererSettings& settings = {}) : _settings(settings) {}

    const ParticleRendererSettings& Settings() const { return _settings; }
    ParticleRendererSettings& MutableSettings() { return _settings; }

    // Size factor and colour multiplier at a normalised age.
    float SizeAt(float age01) const;
    Color ColorAt(float age01) const;

private:
    ParticleRendererSettings _settings;
};

// How a TrailRenderer's ribbon looks; put it on the trail's object (without one, the defaults).
struct TrailAppearanceSettings {
    Color headColor{1.0f, 1.0f, 1.0f, 0.8f};  ///< at the newest point
    Color tailColor{1.0f, 1.0f, 1.0f, 0.0f};  ///< at the oldest point
    float tailWidth = 0.0f;                   ///< share of the trail's width left at the tail
    ParticleBlend blend = ParticleBlend::Alpha;
};

class TrailAppearance : public ComponentT<TrailAppearance> {
public:
    explicit TrailAppearance(const TrailAppearanceSettings& settings = {}) : _settings(settings) {}
    const TrailAppearanceSettings& Settings() const { return _settings; }
    TrailAppearanceSettings& MutableSettings() { return _settings; }

private:
    TrailAppearanceSettings _settings;
};

}  // namespace Engine
