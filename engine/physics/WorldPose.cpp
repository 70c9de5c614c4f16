#include "engine/physics/detail/WorldPose.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace Engine::PhysicsDetail {
namespace {

// Largest scale treated as zero: a flattened axis keeps the rotation defined.
constexpr float TinyScale = 1e-12f;

glm::quat RotationOf(const glm::mat3& m) {
    // Re-orthonormalise first: float noise in a product of matrices would leak into the quaternion.
    glm::vec3 x = m[0];
    glm::vec3 y = m[1];
    const float lx = glm::length(x);
    x = lx > TinyScale ? x / lx : glm::vec3(1.0f, 0.0f, 0.0f);
    y -= x * glm::dot(x, y);
    const float ly = glm::length(y);
    if (ly > TinyScale) {
        y /= ly;
    } else {
        // Any axis square to x will do.
        const glm::vec3 helper =
            std::abs(x.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
        y = glm::normalize(glm::cross(helper, x));
    }
    const glm::vec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace

WorldPose Decompose(const glm::mat4& matrix) {
    WorldPose pose;
    pose.position = glm::vec3(matrix[3]);
    glm::mat3 m(matrix);
    pose.scale = glm::vec3(glm::length(m[0]), glm::length(m[1]), glm::length(m[2]));
    if (glm::determinant(m) < 0.0f)
        pose.scale.x = -pose.scale.x;
    for (int i = 0; i < 3; ++i)
        m[i] = std::abs(pose.scale[i]) > TinyScale ? m[i] / pose.scale[i] : glm::vec3(0.0f);
    pose.rotation = RotationOf(m);
    return pose;
}

void SetWorldPose(Transform& transform, const glm::vec3& position, const glm::quat& rotation) {
    // Bullet's rotations are of unit length already: the two usual cases keep them as they are.
    const Transform* parent = transform.Parent();
    if (parent == nullptr) {
        transform.SetLocalPose(position, rotation);
        return;
    }
    // Nothing below rebuilds the parent: the reference stays good.
    const glm::mat4& parentToWorld = parent->LocalToWorldMatrix();
    // Under a parent that only moves (the usual holder of a level's objects), the local pose is the
    // world pose shifted: no matrix to take apart.
    if (glm::mat3(parentToWorld) == glm::mat3(1.0f)) {
        transform.SetLocalPose(position - glm::vec3(parentToWorld[3]), rotation);
        return;
    }
    // local = parent⁻¹ × world, with the world's linear part R × S taken from the object's own
    // signed world scale, so that a mirror above the object stays where it was.
    const WorldPose current = Decompose(transform.LocalToWorldMatrix());
    glm::mat3 world = glm::mat3_cast(rotation);
    for (int i = 0; i < 3; ++i)
        world[i] *= current.scale[i];
    const glm::mat3 inverseParent = glm::inverse(glm::mat3(parentToWorld));
    glm::mat3 local = inverseParent * world;
    const glm::vec3 localScale = transform.LocalScale();
    for (int i = 0; i < 3; ++i)
        local[i] = std::abs(localScale[i]) > TinyScale ? local[i] / localScale[i] : local[i];
    const glm::vec3 localPosition = inverseParent * (position - glm::vec3(parentToWorld[3]));
    transform.SetLocalPositionAndRotation(localPosition, RotationOf(local));
}

}  // namespace Engine::PhysicsDetail
