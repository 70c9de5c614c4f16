#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/MinMaxGradient.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Where new particles start, around the emission point, and which way they leave.
enum class ParticleShape {
    Point,   // at the point, in random directions
    Sphere,  // inside a sphere of `radius`, outwards from its centre
    Box,     // inside a box of `boxSize`, along the emitter's forward
    Cone,    // on a disc of `radius` facing the emitter's forward, spreading by `coneAngle`
};

// Whether live particles keep their positions in the world or in the emitter's own space (they
// then move with the emitter).
enum class ParticleSimulationSpace { World, Local };

struct ParticleEmitterSettings {
    ParticleShape shape = ParticleShape::Sphere;
    float radius = 1.0f;                // world units (sphere, cone)
    glm::vec3 boxSize{1.0f};            // world units (box)
    float coneAngle = 25.0f;            // degrees, from the axis to the cone's side
    Color startColor = Color::White();  // the emitter's start colour until SetStartColor
    float startLifetime = 5.0f;         // seconds
    float startSpeed = 5.0f;            // world units per second
    float startSize = 1.0f;             // world units
    float gravityModifier = 0.0f;       // multiple of gravity (0, -9.81, 0) m/s² applied to particles
    float rateOverTime = 10.0f;         // particles per second while playing
    int maxParticles = 1000;            // live particles at most; more are not emitted
    bool playOnAwake = true;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    std::uint64_t seed = 1;  // of the emitter's own generator: bursts are reproducible
};

struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};  // units per second, in the simulation space
    Color color = Color::White();
    float size = 1.0f;
    float remainingLifetime = 0.0f;  // seconds
    float startLifetime = 0.0f;      // seconds
};

// One call of Emit, kept so that tests and tools can see what burst where.
struct ParticleEmission {
    int count = 0;
    glm::vec3 position{0.0f};  // world
};

// A particle system in state only: emission (continuous while playing, and bursts), the live
// particles and their motion. The renderer draws the particles; effects such as magnets read and
// write them through GetParticles/SetParticles.
class ParticleEmitter : public ComponentT<ParticleEmitter> {
public:
    // The most recent bursts that Emissions() keeps.
    static constexpr std::size_t EmissionHistorySize = 64;

    explicit ParticleEmitter(const ParticleEmitterSettings& settings = {});

    const ParticleEmitterSettings& Settings() const { return _settings; }
    ParticleEmitterSettings& MutableSettings() { return _settings; }

    // The colour new particles start with: one colour (settings.startColor at first), a gradient
    // or a random pick between two. A random setting draws from a generator of its own, so the
    // particles' positions and directions do not depend on how they are coloured.
    MinMaxGradient StartColor() const;
    void SetStartColor(const MinMaxGradient& setting);
    // A single colour (settings.startColor follows).
    void SetStartColor(const Color& color);

    // Emits `count` particles at a world position with the emitter's shape applied there (the
    // shape oriented by the emitter's rotation). Works whether or not the emitter is playing.
    void Emit(int count, const glm::vec3& position);
    // Emits at the emitter's own position.
    void Emit(int count);

    void Play();
    // Freezes the particles where they are; Play resumes.
    void Pause();
    // Stops emitting; the live particles run out their lives unless clearParticles.
    void Stop(bool clearParticles = false);
    // Removes every live particle.
    void Clear();
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped; }

    std::size_t ParticleCount() const { return _particles.size(); }
    int MaxParticles() const { return _settings.maxParticles; }
    // Copies up to out.size() live particles; returns how many were copied.
    std::size_t GetParticles(std::span<Particle> out) const;
    // Replaces the live particles (at most MaxParticles of them).
    void SetParticles(std::span<const Particle> particles);

    // Advances the particles and the continuous emission by `seconds` (Update does this with the
    // frame's game time).
    void Simulate(float seconds);

    // The latest bursts, oldest first, at most EmissionHistorySize of them.
    const std::vector<ParticleEmission>& Emissions() const { return _emissions; }
    // Particles asked for by every burst since creation (or the last ClearEmissions).
    std::int64_t TotalEmitted() const { return _totalEmitted; }
    void ClearEmissions();

protected:
    void Awake() override;
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    enum class State { Stopped, Playing, Paused };

    void SpawnAt(const glm::vec3& worldPosition);
    glm::vec3 RandomInUnitSphere();
    glm::vec3 RandomDirection();

    ParticleEmitterSettings _settings;
    MinMaxGradient _startColor;
    Random _random;
    Random _colorRandom;
    State _state = State::Stopped;
    float _emissionDebt = 0.0f;  // particles owed to the continuous rate, fractional
    std::vector<Particle> _particles;
    std::vector<ParticleEmission> _emissions;
    std::int64_t _totalEmitted = 0;
};

}  // namespace Engine
