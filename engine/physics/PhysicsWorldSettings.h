#pragma once

#include <glm/vec3.hpp>

#include <cstddef>

namespace Engine {

// The knobs of a PhysicsWorld; every field has the default a new world gets.
struct PhysicsWorldSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s²
    int defaultSolverIterations = 6;        // count, for steps in which no dynamic body is awake
    float contactOffset = 0.01f;            // m: surfaces this close or closer count as touching
    float bounceThreshold = 2.0f;           // m/s: slower impacts do not bounce
    // A body whose speeds both stay under these for PhysicsWorld::SleepDelay goes to sleep (with
    // everything it touches). Tuned so that a ball rolling to a halt sleeps about half a second
    // after it looks still. 0 keeps bodies awake.
    float sleepLinearVelocity = 0.08f;    // m/s
    float sleepAngularVelocity = 0.15f;   // rad/s
    std::size_t expectedBodies = 512;     // capacity reserved up front, so that spawning allocates little
    std::size_t expectedContacts = 2048;  // capacity of the contact tables, reused every step
};

}  // namespace Engine
