/*
 * Ages and samples the trail's points once per frame and computes the ribbon's colour along its
 * length.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {

Color TrailRenderer::ColorAt(float age01) const {
    const float t = std::clamp(age01, 0.0f, 1.0f);
    const Color ends = Color::Lerp(_startColor, _endColor, t);
    const Color tint = _colorGradient.Evaluate(t);
    return {ends.r * tint.r, ends.g * tint.g, ends.b * tint.b, ends.a * tint.a};
}

void TrailRenderer::LateUpdate() {
    const double now = Time::GameTime();
    // Runs before the emitting check, so a trail that stopped emitting still fades out.
    std::erase_if(_points, [&](const Point& point) { return now - point.time > _settings.time; });
    if (!_settings.emitting)
        return;
    const glm::vec3 position = Transform().Position();
    // After all points expire, one is added even if the object stands still.
    if (_points.empty() || glm::distance(_points.back().position, position) >= _settings.minVertexDistance)
        _points.push_back({position, now});
}

}  // namespace Engine
