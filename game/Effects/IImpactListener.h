#pragma once

#include <glm/vec3.hpp>

namespace Engine {
class GameObject;
}

// What the level runtime tells the presentation about the hits of a shot, as they happen in its
// steps. Listeners only show things: they never change the simulation.
class IImpactListener {
public:
    virtual ~IImpactListener() = default;

    // The ball began touching `piece`, moving at `ballSpeed` (world units per second).
    virtual void PieceTouched(Engine::GameObject& piece, float ballSpeed) = 0;
    // A touched piece bursts on its way out at `position`, worth `score` points (0: none).
    virtual void PieceBursts(const Engine::GameObject& piece, const glm::vec3& position, int score) = 0;
    // An explosion starts at `position`.
    virtual void Exploded(const glm::vec3& position) = 0;
};
