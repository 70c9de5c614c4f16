/*
 * Simulates a pool of particles that is filled by bursts and by a steady rate. Both routes end in
 * SpawnAt, which draws an offset and a direction from the shape, converts them to the simulation
 * space and appends the particle. Simulate ages, moves and removes live particles before it emits
 * new ones, and the play state decides whether it runs and whether it emits. SpawnAt does not
 * check maxParticles, so its callers must.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float Gravity = -9.81f;  // m/s², along y
// Mixed into the seed of the colour generator, so that it does not repeat the shape's draws.
constexpr std::uint64_t ColorSeedSalt = 0x9E3779B97F4A7C15ull;

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleEmitterSettings& settings)
    : _settings(settings),
      _startColor(MinMaxGradient::Single(settings.startColor)),
      _random(settings.seed),
      _colorRandom(settings.seed ^ ColorSeedSalt) {
    // Emit drops the oldest entry before adding to a full history, so this capacity is never
    // exceeded.
    _emissions.reserve(EmissionHistorySize);
}

void ParticleEmitter::Awake() {
    // Only a head start: a limit above 4096 still works and the vector grows as needed. The lower
    // bound keeps a negative limit from turning into a huge unsigned size.
    _particles.reserve(static_cast<std::size_t>(std::clamp(_settings.maxParticles, 0, 4096)));
    if (_settings.playOnAwake)
        Play();
}

void ParticleEmitter::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleEmitter::Emit(int count, const glm::vec3& position) {
    if (count <= 0)
        return;
    if (_emissions.size() == EmissionHistorySize)
        _emissions.erase(_emissions.begin());
    _emissions.push_back({count, position});
    // The history and the total count the whole request, even when the particle limit cuts the
    // burst short: 50 asked with room for 20 adds 50 here and spawns 20.
    _totalEmitted += count;
    for (int i = 0;
         i < count && _particles.size() < static_cast<std::size_t>(std::max(_settings.maxParticles, 0)); ++i)
        SpawnAt(position);
}

void ParticleEmitter::Emit(int count) {
    Emit(count, Transform().Position());
}

MinMaxGradient ParticleEmitter::StartColor() const {
    // A single colour is read from the settings, so a change made through MutableSettings shows up
    // here as it does in SpawnAt.
    return _startColor.IsRandom() ? _startColor : MinMaxGradient::Single(_settings.startColor);
}

void ParticleEmitter::SetStartColor(const MinMaxGradient& setting) {
    _startColor = setting;
    if (setting.mode == MinMaxGradient::Mode::Color)
        _settings.startColor = setting.colorMin;
}

void ParticleEmitter::SetStartColor(const Color& color) {
    SetStartColor(MinMaxGradient::Single(color));
}

void ParticleEmitter::Play() {
    _state = State::Playing;
}

void ParticleEmitter::Pause() {
    // A stopped emitter stays stopped, because pausing it would freeze particles that are still
    // running out their lives.
    if (_state == State::Playing)
        _state = State::Paused;
}

void ParticleEmitter::Stop(bool clearParticles) {
    _state = State::Stopped;
    // Drops the owed fraction, so the next Play starts counting from zero. Pause keeps it.
    _emissionDebt = 0.0f;
    if (clearParticles)
        Clear();
}

void ParticleEmitter::Clear() {
    _particles.clear();
}

std::size_t ParticleEmitter::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), n, out.begin());
    return n;
}

void ParticleEmitter::SetParticles(std::span<const Particle> particles) {
    const std::size_t n =
        std::min(particles.size(), static_cast<std::size_t>(std::max(_settings.maxParticles, 0)));
    _particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleEmitter::ClearEmissions() {
    _emissions.clear();
    _totalEmitted = 0;
}

void ParticleEmitter::Simulate(float seconds) {
    // Written as a negated comparison so that a NaN step is rejected along with zero and negative
    // ones. A stopped emitter passes, since its live particles must still move and expire.
    if (_state == State::Paused || !(seconds > 0.0f))
        return;

    const glm::vec3 gravity(0.0f, Gravity * _settings.gravityModifier * seconds, 0.0f);
    for (Particle& particle : _particles) {
        particle.remainingLifetime -= seconds;
        // Velocity changes before position, so the step moves with the new velocity.
        particle.velocity += gravity;
        particle.position += particle.velocity * seconds;
    }
    // Expired particles go before emission, which frees their places for this same step.
    std::erase_if(_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });

    if (_state == State::Playing && _settings.rateOverTime > 0.0f) {
        // Whole particles are paid out and the fraction carries over: a rate of 10 over 0.25 s
        // owes 2.5, spawns 2 and leaves 0.5.
        _emissionDebt += _settings.rateOverTime * seconds;
        const glm::vec3 origin = Transform().Position();
        const auto limit = static_cast<std::size_t>(std::max(_settings.maxParticles, 0));
        while (_emissionDebt >= 1.0f) {
            // The debt is paid even when the pool is full. Otherwise it would pile up and burst
            // out as soon as places became free.
            _emissionDebt -= 1.0f;
            if (_particles.size() < limit)
                SpawnAt(origin);
        }
    }
}

void ParticleEmitter::SpawnAt(const glm::vec3& worldPosition) {
    const Engine::Transform& transform = Transform();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);

    glm::vec3 offset(0.0f);
    glm::vec3 direction = forward;
    switch (_settings.shape) {
        case ParticleShape::Point:
            direction = RandomDirection();
            break;
        case ParticleShape::Sphere: {
            offset = RandomInUnitSphere() * _settings.radius;
            const float length = glm::length(offset);
            // An offset at the centre has no outward direction, and dividing by its length would
            // give NaN.
            direction = length > 1e-6f ? offset / length : RandomDirection();
            break;
        }
        case ParticleShape::Box: {
            const glm::vec3 unit(_random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f),
                                 _random.Range(-0.5f, 0.5f));
            // The unit box is centred on zero, so a size of 2 gives offsets from -1 to 1 along
            // that axis. The direction remains the emitter's forward.
            offset = rotation * (unit * _settings.boxSize);
            break;
        }
        case ParticleShape::Cone: {
            // Uniform on the base disc; the farther from the axis, the more the direction leans out,
            // up to the cone's angle at the rim.
            const float angle = _random.Range(0.0f, glm::two_pi<float>());
            // Disc area grows with the square of the radius, so the root keeps the density even: a
            // draw of 0.25 gives a share of 0.5, and half the radius encloses a quarter of the
            // area.
            const float share = std::sqrt(_random.Value());
            const float tilt = glm::radians(_settings.coneAngle) * share;
            const glm::vec3 radial(std::cos(angle), std::sin(angle), 0.0f);
            offset = rotation * (radial * (_settings.radius * share));
            direction =
                rotation * glm::vec3(radial.x * std::sin(tilt), radial.y * std::sin(tilt), std::cos(tilt));
            break;
        }
    }

    Particle particle;
    particle.position = worldPosition + offset;
    particle.velocity = direction * _settings.startSpeed;
    if (_settings.simulationSpace == ParticleSimulationSpace::Local) {
        particle.position = transform.InverseTransformPoint(particle.position);
        particle.velocity = transform.InverseTransformDirection(particle.velocity);
    }
    if (_startColor.IsRandom()) {
        // Drawn in its own statement to fix the order of the two draws. Both are taken in every
        // random mode, even if the mode ignores one.
        const float pick = _colorRandom.Value();
        particle.color = _startColor.Evaluate(pick, _colorRandom.Value());
    } else {
        // Settings written directly still take effect while the start colour is a single one.
        particle.color = _settings.startColor;
    }
    particle.size = _settings.startSize;
    particle.remainingLifetime = _settings.startLifetime;
    particle.startLifetime = _settings.startLifetime;
    _particles.push_back(particle);
}

glm::vec3 ParticleEmitter::RandomInUnitSphere() {
    // Rejection keeps the distribution uniform; the bound only guards against a broken generator.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const glm::vec3 p(_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
    return glm::vec3(0.0f);
}

glm::vec3 ParticleEmitter::RandomDirection() {
    for (int attempt = 0; attempt < 64; ++attempt) {
        // Points uniform in a ball give uniform directions once normalised. Those too near the
        // centre are drawn again, including the zero vector returned when every attempt failed.
        const glm::vec3 p = RandomInUnitSphere();
        const float length = glm::length(p);
        if (length > 1e-3f)
            return p / length;
    }
    return {0.0f, 1.0f, 0.0f};
}

}  // namespace Engine
