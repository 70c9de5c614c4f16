/*
 * Maps a particle's normalised age to a size factor and a colour multiplier, from the settings'
 * curve and gradient or from built-in shapes when those are empty.
 */
#include "engine/render/backend/ParticleRenderer.h"

#include <algorithm>

namespace Engine {

float ParticleRenderer::SizeAt(float age01) const {
    const float t = std::clamp(age01, 0.0f, 1.0f);
    if (!_settings.sizeOverLifetime.Empty())
        return std::max(_settings.sizeOverLifetime.Evaluate(t), 0.0f);
    const float swell = std::min(t / 0.15f, 1.0f);
    const float shrink = std::min((1.0f - t) / 0.4f, 1.0f);
    // Ease both ends so a burst pops out and melts away instead of blinking.
    const auto ease = [](float x) { return x * (2.0f - x); };
    // At age 0.075 swell is 0.5, which eases to 0.75; shrink is still 1, so the factor is 0.75.
    return ease(swell) * ease(shrink);
}

Color ParticleRenderer::ColorAt(float age01) const {
    const float t = std::clamp(age01, 0.0f, 1.0f);
    Color color = _settings.colorOverLifetime.Evaluate(t);
    if (_settings.colorOverLifetime.ColorKeys().empty() && _settings.colorOverLifetime.AlphaKeys().empty() &&
        _settings.defaultFade)
        color.a = std::min((1.0f - t) / 0.5f, 1.0f);
    return color;
}

}  // namespace Engine
