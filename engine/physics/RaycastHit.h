#pragma once

#include <glm/vec3.hpp>

namespace Engine {

class Collider;
class Rigidbody;

// The first collider a ray meets.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null when the collider is static
    glm::vec3 point{0.0f};           // world position of the hit
    glm::vec3 normal{0.0f};          // unit surface normal at the hit, facing the ray's origin side
    float distance = 0.0f;           // m from the ray's origin
};

}  // namespace Engine
