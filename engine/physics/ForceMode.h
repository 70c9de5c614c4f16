#pragma once

namespace Engine {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,           // N, applied over the next step (an impulse of force × dt), mass-dependent
    Acceleration,    // m/s², applied over the next step, mass-independent
    Impulse,         // N·s, applied at once, mass-dependent
    VelocityChange,  // m/s, applied at once, mass-independent
};

}  // namespace Engine
