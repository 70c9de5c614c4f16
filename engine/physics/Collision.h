#pragma once

#include <glm/vec3.hpp>

#include <array>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

// One point of a contact, seen from the object that receives the callback.
struct ContactPoint {
    glm::vec3 point{0.0f};    // world position, midway between the two surfaces
    glm::vec3 normal{0.0f};   // unit, from the other collider towards this one
    float separation = 0.0f;  // m, negative while the surfaces overlap
};

// A contact between two solid colliders, seen from one of them. Filled in for each callback: no
// allocation, valid only during the callback.
struct Collision {
    static constexpr int MaxContacts = 4;

    Collider* collider = nullptr;              // the other collider; never null in a callback
    Rigidbody* rigidbody = nullptr;            // the body the other collider moves with; null when static
    Engine::GameObject* gameObject = nullptr;  // the other body's object, or the other collider's when static
    glm::vec3 relativeVelocity{0.0f};          // m/s, the other body's velocity minus this one's
    glm::vec3 impulse{0.0f};                   // N·s, what the solver pushed this body with during the step
    int contactCount = 0;                      // 0 in OnCollisionExit
    std::array<ContactPoint, MaxContacts> contacts{};
};

}  // namespace Engine
