#pragma once

namespace Engine {

// The authored knobs of a Rigidbody; every field has the default a new body gets.
struct RigidbodySettings {
    float mass = 1.0f;          // kg, clamped to at least 1e-7
    float drag = 0.0f;          // 1/s: the velocity is scaled by 1 / (1 + dt × drag) each step
    float angularDrag = 0.05f;  // 1/s: the same law on the angular velocity
    bool useGravity = true;
    bool isKinematic = false;  // moved by game code (transform or MovePosition), pushes dynamic bodies
    int solverIterations = 6;  // count; the world's step uses the largest among awake bodies
};

}  // namespace Engine
