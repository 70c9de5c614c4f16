#pragma once

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
class Transform;
}

namespace Engine::PhysicsDetail {

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// A world matrix split into a rigid pose and a signed scale: matrix = T(position) R(rotation)
// S(scale). A mirroring matrix (negative determinant) puts the sign on x.
struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    btTransform Rigid() const { return btTransform(ToBt(rotation), ToBt(position)); }
};

WorldPose Decompose(const glm::mat4& matrix);

// Moves the transform so that its object's rigid world pose becomes (position, rotation), keeping
// its local scale; exact for a root, and right under mirrored or scaled parents. The rotation must
// be of unit length: under a root or a parent that only moves it is kept as given.
void SetWorldPose(Transform& transform, const glm::vec3& position, const glm::quat& rotation);

}  // namespace Engine::PhysicsDetail
