/*
 * Converts between screen pixels and world positions for a perspective camera. Both directions use
 * the viewport's pixel rectangle and the tangent of half the vertical field of view, and pass
 * through normalized coordinates that run from -1 to 1 across the viewport. Nothing is cached, so
 * results follow the current screen size and transform.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace Engine {
namespace {

// Closer to the camera plane than this, a point is projected as if it lay this far away, so that
// the result stays finite.
constexpr float MinDepth = 1e-6f;

}  // namespace

Rect Camera::PixelRect() const {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    const Rect& v = _settings.viewport;
    return {v.x * width, v.y * height, v.width * width, v.height * height};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    const Rect pixels = PixelRect();
    const float tanHalf = std::tan(glm::radians(_settings.fieldOfView) * 0.5f);
    const float ndcX = pixels.width > 0.0f ? (screenPoint.x - pixels.x) / pixels.width * 2.0f - 1.0f : 0.0f;
    const float ndcY = pixels.height > 0.0f ? (screenPoint.y - pixels.y) / pixels.height * 2.0f - 1.0f : 0.0f;
    // A point on the plane one unit ahead. With 60 degrees and a 1600x900 viewport at the origin,
    // pixel (1600, 900) gives ndc (1, 1) and local (1.026, 0.577, 1).
    const glm::vec3 local(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);

    const Engine::Transform& transform = Transform();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 direction = glm::normalize(rotation * local);
    // Since local.z is 1, scaling the unnormalized local by the near distance puts the ray's
    // origin on the near plane.
    return {transform.Position() + rotation * (local * _settings.nearClipPlane), direction};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const Engine::Transform& transform = Transform();
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (worldPoint - transform.Position());
    const Rect pixels = PixelRect();
    const float tanHalf = std::tan(glm::radians(_settings.fieldOfView) * 0.5f);

    // Clamping keeps the sign, and a depth of zero counts as in front. The returned z is the
    // unclamped local.z.
    float depth = local.z;
    if (std::abs(depth) < MinDepth)
        depth = depth < 0.0f ? -MinDepth : MinDepth;
    const float ndcX = local.x / (depth * tanHalf * Aspect());
    const float ndcY = local.y / (depth * tanHalf);
    return {pixels.x + (ndcX + 1.0f) * 0.5f * pixels.width, pixels.y + (ndcY + 1.0f) * 0.5f * pixels.height,
            local.z};
}

}  // namespace Engine
