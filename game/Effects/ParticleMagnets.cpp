/*
 * Each frame copies the emitter's particles into a buffer, lets the active magnets edit their
 * positions or velocities, and writes them back. SetDelegates stores a pointer to one effect
 * method in a magnet, and Apply calls through it, so the effect is not chosen again for every
 * particle. The effect methods read delta and _pos as plain fields, so LateUpdate has to set both
 * before it calls Apply. Magnets act in list order, and a later one sees what an earlier one
 * changed.
 */
#include "game/Effects/ParticleMagnets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <span>

using Magnet = ParticleMagnets::Magnet;

void Magnet::SetDelegates() {
    repulse_attract = magnetType == MagnetType::Attract ? 1.0f : -1.0f;
    switch (magnetEffectType) {
        case MagnetEffects::Direction:
            currentDelegate = &Magnet::MoveDirection;
            break;
        case MagnetEffects::BoundedPosition:
            currentDelegate = &Magnet::MoveBoundedPosition;
            break;
        case MagnetEffects::BoundedDirection:
            currentDelegate = &Magnet::MoveBoundedDirection;
            break;
        case MagnetEffects::PositionalNoise:
            currentDelegate = &Magnet::MovePositionalNoise;
            break;
        case MagnetEffects::DirectionalNoise:
            currentDelegate = &Magnet::MoveDirectionalNoise;
            break;
        default:
            // Any value not listed acts as Position.
            currentDelegate = &Magnet::MovePosition;
            break;
    }
    currentMagnetType = magnetType;
    currentMagnetEffect = magnetEffectType;
}

// d / (|d|² × D), or d itself when that is 0: a pull that fades with the distance.
glm::vec3 Magnet::Falloff(const glm::vec3& position) const {
    const glm::vec3 d = _pos - position;
    // The result has length 1 / (|d| × distance): d = (2, 0, 0) with distance 1 gives m = 4 and
    // (0.5, 0, 0).
    const float m = glm::dot(d, d) * distance;
    // Without the test, a particle exactly on the magnet would compute 0 / 0 and send NaN back to
    // the emitter.
    return m == 0.0f ? d : d / m;
}

// Blends the direction of travel with a random vector: distance 0 keeps the direction, 1 or more
// is fully random, 0.25 goes a quarter of the way.
glm::vec3 Magnet::Noise(const glm::vec3& velocity, Engine::Random& random) const {
    glm::vec3 direction(0.0f);
    if (const float length = glm::length(velocity); length > 0.0f)
        direction = velocity / length;
    glm::vec3 inside;
    // Redraws points of the cube that fall outside the unit sphere, so no direction is favoured;
    // the number of random draws therefore varies.
    do {
        inside = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    } while (glm::dot(inside, inside) > 1.0f);
    const float share = std::clamp(distance, 0.0f, 1.0f);
    return direction + (inside - direction) * share;
}

void Magnet::MovePosition(glm::vec3& position, glm::vec3&, Engine::Random&) const {
    position += Falloff(position) * delta * scale * repulse_attract;
}

void Magnet::MoveDirection(glm::vec3& position, glm::vec3& velocity, Engine::Random&) const {
    velocity += Falloff(position) * delta * scale * repulse_attract;
}

void Magnet::MoveBoundedPosition(glm::vec3& position, glm::vec3&, Engine::Random&) const {
    const glm::vec3 d = _pos - position;
    if (glm::dot(d, d) >= distance * distance)
        return;
    // Full strength from one unit inside the edge, fading to 0 at it: with distance 5, a particle
    // at 4.5 gets 0.5 and one at 2 gets 1. A negative distance can pass the squared test above,
    // but the clamp then yields 0.
    const float f = std::clamp(distance - glm::length(d), 0.0f, 1.0f) * delta * repulse_attract * scale;
    position += d * f;
}

void Magnet::MoveBoundedDirection(glm::vec3& position, glm::vec3& velocity, Engine::Random&) const {
    const glm::vec3 d = _pos - position;
    const float reach = distance - glm::length(d);
    if (reach <= 0.0f)
        return;
    const float f = std::clamp(reach, 0.0f, 1.0f) * delta * repulse_attract * scale;
    velocity += d * f;
}

void Magnet::MovePositionalNoise(glm::vec3& position, glm::vec3& velocity, Engine::Random& random) const {
    position += Noise(velocity, random) * scale * delta * repulse_attract;
}

void Magnet::MoveDirectionalNoise(glm::vec3&, glm::vec3& velocity, Engine::Random& random) const {
    velocity += Noise(velocity, random) * scale * delta * repulse_attract;
}

// Leaves _active empty, since its pointers would lead into the other object's magnets. The emitter
// is looked up again on the copy's own object.
ParticleMagnets::ParticleMagnets(const ParticleMagnets& other)
    : Engine::ComponentT<ParticleMagnets>(other),
      _magnets(other._magnets),
      _fixedStepTime(other._fixedStepTime) {
    for (auto& magnet : _magnets)
        magnet.currentDelegate = nullptr;
}

// The copied magnets still point at the original's transforms until this remaps them.
void ParticleMagnets::OnCloned(const Engine::CloneMap& map) {
    for (auto& magnet : _magnets)
        magnet.magnetTransform = map.Remap(magnet.magnetTransform);
}

void ParticleMagnets::LateUpdate() {
    // The search repeats each frame until an emitter is found.
    if (_system == nullptr) {
        _system = GetComponent<Engine::ParticleEmitter>();
        if (_system == nullptr)
            return;
        for (auto& magnet : _magnets)
            magnet.SetDelegates();
    }
    if (_system->IsDestroyed())
        return;
    if (_system->IsStopped()) {
        _particles = {};
        return;
    }
    if (_system->IsPaused() || _system->ParticleCount() == 0)
        return;

    // A negative maximum would turn into a huge size in the cast.
    const auto capacity = static_cast<std::size_t>(std::max(_system->MaxParticles(), 0));
    if (_particles.size() != capacity)
        _particles.assign(capacity, Engine::Particle{});
    const std::size_t n = _system->GetParticles(std::span<Engine::Particle>(_particles));

    const bool localSpace = _system->Settings().simulationSpace == Engine::ParticleSimulationSpace::Local;
    // Caps long frames: with a step of 0.02, a frame of 0.1 s moves particles by 0.02 s only.
    const float delta = std::min(Engine::Time::DeltaTime(), _fixedStepTime);
    // Rebuilt every frame because callers can change the list through Magnets(), which may move
    // its elements.
    _active.clear();
    for (auto& magnet : _magnets) {
        magnet.localSpace = localSpace;
        if (!magnet.enabledToggle || magnet.magnetTransform == nullptr)
            continue;
        // Type and effect are public and may have changed since the last selection.
        if (magnet.NeedsSelection())
            magnet.SetDelegates();
        magnet.delta = delta;
        const glm::vec3 world = magnet.magnetTransform->Position();
        // Locally simulated particles have local positions, so the magnet is brought into the same
        // space before distances are taken.
        magnet._pos = localSpace ? Transform().InverseTransformPoint(world) : world;
        _active.push_back(&magnet);
    }

    for (std::size_t i = 0; i < n; ++i) {
        Engine::Particle& particle = _particles[i];
        for (const Magnet* magnet : _active)
            magnet->Apply(particle.position, particle.velocity, _random);
    }
    // Only the first n entries were filled this frame; the rest of the buffer is stale.
    _system->SetParticles(std::span<const Engine::Particle>(_particles.data(), n));
}
