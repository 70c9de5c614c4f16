/*
 * Runs ParticleMagnets on a tiny scene and compares the particles with values worked out by hand.
 * A test adds the component with Magnets, sets the particles with Place, advances the clock and
 * the scene with Frame, and reads copies back with Particles. Nothing is emitted, so a particle
 * moves by its own velocity or by a magnet, and the two can be told apart. The scene owns the
 * objects, while the clock is global and is reset around each test.
 */
#include "game/Effects/ParticleMagnets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <memory>
#include <vector>

namespace {

using Magnet = ParticleMagnets::Magnet;

// An emitter that plays but emits nothing and moves nothing by itself, with a magnet at the origin.
class ParticleMagnetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is shared by the whole process, so it is reset here and in TearDown to keep
        // one test's time out of the next.
        Engine::Time::Reset();
        scene = std::make_unique<Engine::Scene>("magnets");
        // The long lifetime outlasts the frames of any test here, and eight particles are the most
        // that one of them places. The emitter has to play from the start because magnets leave a
        // stopped or paused one alone.
        Engine::ParticleEmitterSettings settings;
        settings.rateOverTime = 0.0f;
        settings.startLifetime = 100.0f;
        settings.playOnAwake = true;
        settings.maxParticles = 8;
        auto& object = scene->CreateGameObject("Sparks");
        emitter = &object.AddComponent<Engine::ParticleEmitter>(settings);
        magnetObject = &scene->CreateGameObject("Magnet");
    }
    void TearDown() override {
        scene.reset();
        Engine::Time::Reset();
    }

    // Adds a component that holds one magnet, following magnetObject. A second call adds another
    // component beside the first rather than replacing it, so a test that loops has to destroy the
    // old one.
    ParticleMagnets& Magnets(Magnet::MagnetType type, Magnet::MagnetEffects effect, float distance,
                             float scale = 1.0f) {
        Magnet magnet;
        magnet.magnetType = type;
        magnet.magnetEffectType = effect;
        magnet.magnetTransform = &magnetObject->Transform();
        magnet.distance = distance;
        magnet.scale = scale;
        return emitter->GameObject().AddComponent<ParticleMagnets>(std::vector<Magnet>{magnet});
    }
    // These particles are not emitted, so they do not get a lifetime from the settings; both
    // values are filled in by hand to keep them alive.
    void Place(std::vector<glm::vec3> positions, glm::vec3 velocity = glm::vec3(0.0f)) {
        std::vector<Engine::Particle> particles;
        for (const auto& p : positions) {
            Engine::Particle particle;
            particle.position = p;
            particle.velocity = velocity;
            particle.remainingLifetime = particle.startLifetime = 100.0f;
            particles.push_back(particle);
        }
        emitter->SetParticles(particles);
    }
    // The vector is sized to the living particles before GetParticles fills it. The result is a
    // copy, so later frames do not change what a test has already read.
    std::vector<Engine::Particle> Particles() const {
        std::vector<Engine::Particle> out(emitter->ParticleCount());
        emitter->GetParticles(out);
        return out;
    }
    // Time moves first, so that components read the new delta in this same frame. FlushDestroyed
    // comes last and carries out pending destruction, which is why a frame of zero seconds can
    // remove a component without moving a particle.
    void Frame(float seconds = 0.02f) {
        _now += seconds;
        Engine::Time::BeginFrame(seconds, _now);
        scene->Update();
        scene->LateUpdate();
        scene->FlushDestroyed();
    }

    // Owns both objects, so the two raw pointers below are valid only until TearDown resets it.
    std::unique_ptr<Engine::Scene> scene;
    Engine::ParticleEmitter* emitter = nullptr;
    Engine::GameObject* magnetObject = nullptr;

private:
    // Total time handed to BeginFrame next to the delta; kept by the fixture so that successive
    // frames add up.
    double _now = 0.0;
};

TEST_F(ParticleMagnetsTest, ABoundedAttractorPullsWhatIsWithinReachOnly) {
    Magnets(Magnet::MagnetType::Attract, Magnet::MagnetEffects::BoundedPosition, 2.0f);
    Place({{1, 0, 0}, {3, 0, 0}});
    Frame(0.02f);
    const auto particles = Particles();
    // d × clamp(2 − 1, 0, 1) × Δ: 1 unit towards the magnet × 0.02.
    EXPECT_NEAR(particles[0].position.x, 1.0f - 0.02f, 1e-6f);
    // clamp(2 − 3, 0, 1) is 0, so a particle beyond the reach gets no pull at all, not merely a
    // weaker one.
    EXPECT_FLOAT_EQ(particles[1].position.x, 3.0f);
}

TEST_F(ParticleMagnetsTest, EachEffectChangesWhatItNames) {
    struct Case {
        const char* name;
        Magnet::MagnetEffects effect;
        // Its meaning depends on the effect: a factor of the divisor for the unbounded ones, the
        // reach for the bounded ones, and the share of noise for the noise ones.
        float distance;
        glm::vec3 velocity;
        glm::vec3 expectedPosition;
        glm::vec3 expectedVelocity;
    };
    // A repulsor at the origin and a particle at (2, 0, 0); Δ = 0.02. The emitter moves the
    // particle by its velocity before the magnets act.
    const glm::vec3 still(0.0f);
    const glm::vec3 up(0, 1, 0);
    // Position effects shift the particle and leave its velocity; direction effects change the
    // velocity, which shows in the position a frame later. In the bounded direction case the
    // velocity gains −2 × −0.02 = 0.04. In the directional noise case the emitter first carries
    // the particle to y = 1 × 0.02, then the push takes 0.02 from its speed and leaves 0.98.
    const Case cases[] = {
        // m = |d|² × D = 4 × 0.5; u = d / m = (−1, 0, 0); p += u × Δ × −1.
        {"position", Magnet::MagnetEffects::Position, 0.5f, still, {2.02f, 0, 0}, still},
        {"direction", Magnet::MagnetEffects::Direction, 0.5f, still, {2, 0, 0}, {0.02f, 0, 0}},
        // f = clamp(3 − 2, 0, 1) × Δ × −1; p += (−2, 0, 0) × f.
        {"bounded position", Magnet::MagnetEffects::BoundedPosition, 3.0f, still, {2.04f, 0, 0}, still},
        {"bounded direction", Magnet::MagnetEffects::BoundedDirection, 3.0f, still, {2, 0, 0}, {0.04f, 0, 0}},
        // With no noise share the noise is the velocity's direction: the push cancels the motion.
        {"positional noise", Magnet::MagnetEffects::PositionalNoise, 0.0f, up, {2, 0, 0}, up},
        {"directional noise",
         Magnet::MagnetEffects::DirectionalNoise,
         0.0f,
         up,
         {2, 0.02f, 0},
         {0, 0.98f, 0}},
        {"unlisted value acts as position",
         static_cast<Magnet::MagnetEffects>(2),
         0.5f,
         still,
         {2.02f, 0, 0},
         still},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& magnets = Magnets(Magnet::MagnetType::Repulse, c.effect, c.distance);
        Place({{2, 0, 0}}, c.velocity);
        Frame(0.02f);
        const auto particle = Particles()[0];
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(particle.position[axis], c.expectedPosition[axis], 1e-5f);
            EXPECT_NEAR(particle.velocity[axis], c.expectedVelocity[axis], 1e-5f);
        }
        // Destruction waits for the flush at the end of a frame, and a frame of zero seconds
        // brings that about without motion. Otherwise the next case would run with two components
        // on the emitter. The reference is dead afterwards.
        Engine::Destroy(magnets);
        Frame(0.0f);
    }
}

TEST_F(ParticleMagnetsTest, SwitchingToAttractReversesTheEffectFromTheNextFrame) {
    auto& magnets = Magnets(Magnet::MagnetType::Repulse, Magnet::MagnetEffects::BoundedPosition, 2.0f);
    Place({{1, 0, 0}});
    Frame();
    const float pushed = Particles()[0].position.x;
    EXPECT_GT(pushed, 1.0f);
    // Magnets() gives access to the component's own list, so the change counts without adding the
    // component again.
    magnets.Magnets()[0].magnetType = Magnet::MagnetType::Attract;
    Frame();
    // Compared with the pushed position rather than with 1, because the way back is slightly
    // shorter. The push ends at 1.02, and the pull is then 1.02 × (2 − 1.02) × 0.02 = 0.019992,
    // which leaves about 1.000008.
    EXPECT_LT(Particles()[0].position.x, pushed);
}

TEST_F(ParticleMagnetsTest, DisabledMagnetsDoNothingAndTheParticlesComeBackUnchanged) {
    auto& magnets = Magnets(Magnet::MagnetType::Attract, Magnet::MagnetEffects::Position, 1.0f);
    magnets.Magnets()[0].enabledToggle = false;
    Place({{1, 2, 3}, {4, 5, 6}});
    Frame();
    const auto particles = Particles();
    ASSERT_EQ(particles.size(), 2u);
    // Exact equality is meant: at zero velocity and with the magnet off, no rounding may creep in.
    EXPECT_EQ(particles[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(particles[1].position, glm::vec3(4, 5, 6));
}

TEST_F(ParticleMagnetsTest, ALongFrameActsForOneFixedStepAtMost) {
    Magnets(Magnet::MagnetType::Attract, Magnet::MagnetEffects::BoundedPosition, 2.0f);
    Place({{1, 0, 0}});
    Frame(0.5f);
    // Uncapped, half a second would pull the particle by 1 × 1 × 0.5. The expected step is the
    // 0.02 of an ordinary frame.
    EXPECT_NEAR(Particles()[0].position.x, 1.0f - 0.02f, 1e-6f);
}

TEST_F(ParticleMagnetsTest, InLocalSpaceTheMagnetIsSeenFromTheEmitter) {
    emitter->MutableSettings().simulationSpace = Engine::ParticleSimulationSpace::Local;
    emitter->GameObject().Transform().SetPosition({10, 0, 0});
    magnetObject->Transform().SetPosition({10, 0, 0});  // the emitter's own origin
    Magnets(Magnet::MagnetType::Attract, Magnet::MagnetEffects::BoundedPosition, 2.0f);
    // The particle's position is now relative to the emitter, one unit from the magnet. If the
    // magnet were taken at its world position, the gap would be 9, beyond the reach of 2, and
    // nothing would move.
    Place({{1, 0, 0}});
    Frame();
    EXPECT_NEAR(Particles()[0].position.x, 1.0f - 0.02f, 1e-6f);
}

TEST_F(ParticleMagnetsTest, StoppedOrPausedEmittersAreLeftAlone) {
    Magnets(Magnet::MagnetType::Attract, Magnet::MagnetEffects::BoundedPosition, 2.0f);
    Place({{1, 0, 0}});
    emitter->Pause();
    Frame();
    EXPECT_FLOAT_EQ(Particles()[0].position.x, 1.0f);
    // The particle must survive Stop, since index 0 is read right after it and again once the
    // emitter plays.
    emitter->Stop();
    Frame();
    EXPECT_FLOAT_EQ(Particles()[0].position.x, 1.0f);
    emitter->Play();
    Frame();
    EXPECT_LT(Particles()[0].position.x, 1.0f);
}

TEST_F(ParticleMagnetsTest, NoiseStaysWithinItsStrength) {
    Magnets(Magnet::MagnetType::Attract, Magnet::MagnetEffects::PositionalNoise, 1.0f, 2.0f);
    // Eight particles on one spot give eight samples of the noise in a single frame.
    std::vector<glm::vec3> start(8, glm::vec3(5, 5, 5));
    Place(start);
    Frame();
    // The noise direction is not known beforehand, so only the length is bounded: a scale of 2
    // over 0.02 s allows a shift of 0.04, plus a little for rounding.
    for (const auto& particle : Particles())
        EXPECT_LE(glm::length(particle.position - glm::vec3(5, 5, 5)), 2.0f * 0.02f + 1e-6f);
}

}  // namespace
