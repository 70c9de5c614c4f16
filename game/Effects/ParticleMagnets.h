#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleEmitter.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}

// Bends the particles of the emitter on its object towards or away from points of the scene, every
// frame after the particles moved, by editing their positions or velocities.
class ParticleMagnets : public Engine::ComponentT<ParticleMagnets> {
public:
    class Magnet {
    public:
        enum class MagnetType : std::int32_t { Repulse = 0, Attract = 1 };
        // What the magnet changes; 2 is not used.
        enum class MagnetEffects : std::int32_t {
            Position = 0,          // moves particles, weaker with distance
            Direction = 1,         // speeds particles up, weaker with distance
            BoundedPosition = 3,   // moves particles within reach
            BoundedDirection = 4,  // speeds particles up within reach
            PositionalNoise = 5,   // jitters positions
            DirectionalNoise = 6,  // jitters velocities
        };

        std::string name = "Magnet";
        MagnetType magnetType = MagnetType::Repulse;
        MagnetEffects magnetEffectType = MagnetEffects::Position;
        Engine::Transform* magnetTransform =
            nullptr;         // where the magnet is; a magnet without one does nothing
        float scale = 1.0f;  // strength
        float distance =
            1.0f;  // reach (bounded effects), falloff (unbounded ones) or noise share (noise ones)
        bool visualize = false;  // authoring display only
        bool enabledToggle = true;

    private:
        friend class ParticleMagnets;
        using Effect = void (Magnet::*)(glm::vec3& position, glm::vec3& velocity,
                                        Engine::Random& random) const;

        // Picks the effect operation for the current type and effect.
        void SetDelegates();
        bool NeedsSelection() const {
            return currentDelegate == nullptr || currentMagnetType != magnetType ||
                   currentMagnetEffect != magnetEffectType;
        }
        void Apply(glm::vec3& position, glm::vec3& velocity, Engine::Random& random) const {
            (this->*currentDelegate)(position, velocity, random);
        }

        glm::vec3 Falloff(const glm::vec3& position) const;
        glm::vec3 Noise(const glm::vec3& velocity, Engine::Random& random) const;
        void MovePosition(glm::vec3& position, glm::vec3& velocity, Engine::Random& random) const;
        void MoveDirection(glm::vec3& position, glm::vec3& velocity, Engine::Random& random) const;
        void MoveBoundedPosition(glm::vec3& position, glm::vec3& velocity, Engine::Random& random) const;
        void MoveBoundedDirection(glm::vec3& position, glm::vec3& velocity, Engine::Random& random) const;
        void MovePositionalNoise(glm::vec3& position, glm::vec3& velocity, Engine::Random& random) const;
        void MoveDirectionalNoise(glm::vec3& position, glm::vec3& velocity, Engine::Random& random) const;

        bool localSpace = false;
        float repulse_attract = -1.0f;  // +1 attracts, -1 repulses
        MagnetType currentMagnetType = MagnetType::Repulse;
        MagnetEffects currentMagnetEffect = MagnetEffects::Position;
        Effect currentDelegate = nullptr;
        glm::vec3 _pos{0.0f};  // this frame, in the particles' space
        float delta = 0.0f;    // this frame's time step, seconds
    };

    ParticleMagnets() = default;
    explicit ParticleMagnets(std::vector<Magnet> magnets) : _magnets(std::move(magnets)) {}
    ParticleMagnets(const ParticleMagnets& other);

    std::vector<Magnet>& Magnets() { return _magnets; }
    const std::vector<Magnet>& Magnets() const { return _magnets; }
    // The longest time step one frame applies (the engine's fixed step).
    float FixedStepTime() const { return _fixedStepTime; }
    void SetFixedStepTime(float seconds) { _fixedStepTime = seconds; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void LateUpdate() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    std::vector<Magnet> _magnets;
    Engine::ParticleEmitter* _system = nullptr;  // found on the first frame
    std::vector<Engine::Particle> _particles;    // reused every frame
    std::vector<Magnet*> _active;                // reused every frame
    Engine::Random _random{0x6d61676e6574ULL};
    float _fixedStepTime = 0.02f;  // seconds
};
