/*
 * Tests the particle emitter through bursts asked for directly and through simulated time. Each
 * test attaches an emitter to an object in a scene, emits or simulates, then copies out the live
 * particles and checks them against values worked out from the settings. Two counts are kept apart
 * throughout: the particles alive now, limited by a maximum, and the number asked for in bursts.
 * Time moves only when a test calls Simulate, so the results do not depend on the clock.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

using Engine::Particle;
using Engine::ParticleEmitter;
using Engine::ParticleEmitterSettings;
using Engine::ParticleShape;

class Emitter : public testing::Test {
protected:
    // Takes the settings by value and switches off the automatic start and the continuous flow, so
    // the particles in a test are the ones it asked for. The caller's settings stay unchanged. The
    // returned reference points to a component held by the fixture's object.
    ParticleEmitter& Make(ParticleEmitterSettings settings) {
        settings.playOnAwake = false;
        settings.rateOverTime = 0.0f;
        return object.AddComponent<ParticleEmitter>(settings);
    }

    // GetParticles fills a buffer that the caller provides, so it is sized from ParticleCount
    // first. The result is a copy and does not follow later simulation.
    std::vector<Particle> Live(const ParticleEmitter& emitter) {
        std::vector<Particle> particles(emitter.ParticleCount());
        emitter.GetParticles(particles);
        return particles;
    }

    // Must stay above the object, whose initialiser calls into the scene.
    Engine::Scene scene;
    Engine::GameObject& object = scene.CreateGameObject("emitter");
};

TEST_F(Emitter, RecordsEachBurstAndStartsParticlesWithTheStartValues) {
    ParticleEmitterSettings settings;
    settings.startColor = {1, 0, 0, 1};
    settings.startLifetime = 2.0f;
    settings.startSize = 0.25f;
    settings.startSpeed = 3.0f;
    ParticleEmitter& emitter = Make(settings);

    emitter.Emit(3, {1, 2, 3});
    emitter.Emit(12, {-4, 0, 0});
    emitter.Emit(0, {9, 9, 9});  // nothing asked, nothing recorded

    ASSERT_EQ(emitter.Emissions().size(), 2u);
    EXPECT_EQ(emitter.Emissions()[0].count, 3);
    EXPECT_EQ(emitter.Emissions()[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(emitter.Emissions()[1].count, 12);
    // 3 + 12 = 15; the request for 0 adds neither to the total nor to the history.
    EXPECT_EQ(emitter.TotalEmitted(), 15);
    ASSERT_EQ(emitter.ParticleCount(), 15u);
    for (const Particle& p : Live(emitter)) {
        EXPECT_EQ(p.color, settings.startColor);
        EXPECT_FLOAT_EQ(p.size, 0.25f);
        EXPECT_FLOAT_EQ(p.remainingLifetime, 2.0f);
        // Speed is the length of the velocity. The direction is computed in floating point, hence
        // the tolerance.
        EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-4f);
    }
}

TEST_F(Emitter, AppliesItsShapeAroundTheBurstPosition) {
    struct Case {
        ParticleShape shape;
        // Largest distance from the burst point a particle may start at.
        float reach;
    };
    const glm::vec3 at(10, 0, -5);
    // A box of side 4 reaches farthest at a corner, 2 away on each axis: sqrt(3) * 0.5 * 4, about
    // 3.46. For the sphere and the cone the limit is the radius.
    const Case cases[] = {
        {ParticleShape::Point, 0.0f},
        {ParticleShape::Sphere, 2.0f},
        {ParticleShape::Box, std::sqrt(3.0f) * 0.5f * 4.0f},
        {ParticleShape::Cone, 2.0f},
    };
    for (const Case& c : cases) {
        Engine::GameObject& holder = scene.CreateGameObject("holder");
        ParticleEmitterSettings settings;
        settings.shape = c.shape;
        settings.radius = 2.0f;
        settings.boxSize = glm::vec3(4.0f);
        settings.playOnAwake = false;
        ParticleEmitter& emitter = holder.AddComponent<ParticleEmitter>(settings);
        emitter.Emit(200, at);
        float farthest = 0.0f;
        for (const Particle& p : Live(emitter))
            farthest = std::max(farthest, glm::distance(p.position, at));
        EXPECT_LE(farthest, c.reach + 1e-4f) << static_cast<int>(c.shape);
        // The upper limit alone would also pass if all particles started at the centre. Among 200
        // of them at least one has to get past half the reach, for the sphere past 1.
        if (c.reach > 0.0f) {  // the shape really spreads them out
            EXPECT_GT(farthest, c.reach * 0.5f) << static_cast<int>(c.shape);
        }
    }
}

TEST_F(Emitter, ConeParticlesLeaveAlongTheEmitterForwardWithinTheConeAngle) {
    object.Transform().SetEulerAngles({0, 90, 0});  // forward is +x
    ParticleEmitterSettings settings;
    settings.shape = ParticleShape::Cone;
    settings.coneAngle = 30.0f;
    // A base without width makes the particles leave from one point, so the angle is the only
    // spread left.
    settings.radius = 0.0f;
    ParticleEmitter& emitter = Make(settings);
    emitter.Emit(100, {0, 0, 0});
    for (const Particle& p : Live(emitter)) {
        const float cosine = glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0));
        // The cosine falls as the angle grows, so "at least cos(30°)", about 0.866, means at most
        // 30 degrees from the axis. The angle is thus measured from the axis to the side, not
        // across the whole cone.
        EXPECT_GE(cosine, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
}

TEST_F(Emitter, CapsLiveParticlesButCountsWhatWasAsked) {
    ParticleEmitterSettings settings;
    settings.maxParticles = 5;
    ParticleEmitter& emitter = Make(settings);
    emitter.Emit(4, {0, 0, 0});
    emitter.Emit(4, {0, 0, 0});
    // 4 + 4 asks for 8, but the limit holds the live count at 5 while the total still says 8.
    EXPECT_EQ(emitter.ParticleCount(), 5u);
    EXPECT_EQ(emitter.TotalEmitted(), 8);

    std::vector<Particle> many(9);
    // Particles set from outside obey the same limit: of 9 given, 5 are kept.
    emitter.SetParticles(many);
    EXPECT_EQ(emitter.ParticleCount(), 5u);
}

TEST_F(Emitter, KeepsOnlyTheLatestBurstsInItsHistory) {
    ParticleEmitter& emitter = Make({});
    // Ten bursts too many push out the ten oldest, at x = 0 to 9, so the history starts at x = 10.
    // The total still counts the dropped ones.
    const int bursts = static_cast<int>(ParticleEmitter::EmissionHistorySize) + 10;
    for (int i = 0; i < bursts; ++i)
        emitter.Emit(1, {static_cast<float>(i), 0, 0});
    ASSERT_EQ(emitter.Emissions().size(), ParticleEmitter::EmissionHistorySize);
    EXPECT_EQ(emitter.Emissions().front().position.x, 10.0f);
    EXPECT_EQ(emitter.Emissions().back().position.x, static_cast<float>(bursts - 1));
    EXPECT_EQ(emitter.TotalEmitted(), bursts);
}

TEST_F(Emitter, ParticlesMoveAgeAndDieAndPauseFreezesThem) {
    ParticleEmitterSettings settings;
    settings.shape = ParticleShape::Point;
    settings.startLifetime = 1.0f;
    ParticleEmitter& emitter = Make(settings);
    emitter.Emit(1, {0, 0, 0});
    // Taken before any time passes, to predict the later position from it.
    const glm::vec3 velocity = Live(emitter)[0].velocity;

    // Play comes first so that Pause acts on a running emitter; half a second must then change
    // nothing.
    emitter.Play();
    emitter.Pause();
    emitter.Simulate(0.5f);
    EXPECT_EQ(Live(emitter)[0].position, glm::vec3(0.0f));

    emitter.Play();
    emitter.Simulate(0.5f);
    const Particle moved = Live(emitter)[0];
    // The position should be velocity times 0.5 s from the origin, and 1.0 - 0.5 leaves half a
    // second to live.
    EXPECT_NEAR(glm::distance(moved.position, velocity * 0.5f), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(moved.remainingLifetime, 0.5f);

    emitter.Stop();  // stopped: the live particle still runs out its life
    // 0.6 s is more than the remaining 0.5 s, so the particle dies although the emitter is
    // stopped.
    emitter.Simulate(0.6f);
    EXPECT_EQ(emitter.ParticleCount(), 0u);
}

TEST_F(Emitter, PlayingEmitsAtItsRateFromItsOwnPosition) {
    object.Transform().SetPosition({0, 5, 0});
    ParticleEmitterSettings settings;
    settings.shape = ParticleShape::Point;
    settings.playOnAwake = true;
    settings.rateOverTime = 10.0f;
    settings.startSpeed = 0.0f;
    // Attached directly, because Make would switch off the very settings under test.
    ParticleEmitter& emitter = object.AddComponent<ParticleEmitter>(settings);
    ASSERT_TRUE(emitter.IsPlaying());  // awakened on attach
    // At 10 per second a step of 0.05 s is worth half a particle. The fraction has to carry over
    // between steps: ten steps give 5, while dropping it in each step would give 0.
    for (int i = 0; i < 10; ++i)
        emitter.Simulate(0.05f);  // half a second
    EXPECT_EQ(emitter.ParticleCount(), 5u);
    for (const Particle& p : Live(emitter))
        EXPECT_EQ(p.position, glm::vec3(0, 5, 0));
    EXPECT_TRUE(emitter.Emissions().empty());  // the continuous flow is not a burst

    // With true the live particles go as well, and the second simulated afterwards shows that the
    // flow has ended too.
    emitter.Stop(true);
    emitter.Simulate(1.0f);
    EXPECT_EQ(emitter.ParticleCount(), 0u);
}

TEST_F(Emitter, TheSameSeedGivesTheSameBurst) {
    ParticleEmitterSettings settings;
    settings.seed = 42;
    ParticleEmitter& first = Make(settings);
    Engine::GameObject& other = scene.CreateGameObject("other");
    // Make changed just its own copy, so the automatic start has to be switched off again here.
    // The rates may differ, but without Simulate no flow is emitted.
    settings.playOnAwake = false;
    ParticleEmitter& second = other.AddComponent<ParticleEmitter>(settings);
    first.Emit(20, {1, 1, 1});
    second.Emit(20, {1, 1, 1});
    const auto a = Live(first);
    const auto b = Live(second);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact equality is right here: the same seed has to lead through the same calculations to
        // the same bits.
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
    }
}

TEST_F(Emitter, LocalSpaceParticlesAreStoredRelativeToTheEmitter) {
    object.Transform().SetPosition({5, 0, 0});
    ParticleEmitterSettings settings;
    settings.shape = ParticleShape::Point;
    settings.simulationSpace = Engine::ParticleSimulationSpace::Local;
    ParticleEmitter& emitter = Make(settings);
    // The burst position is given in world space and stored relative to the emitter: (5, 1, 0)
    // minus (5, 0, 0) is (0, 1, 0).
    emitter.Emit(1, {5, 1, 0});
    EXPECT_NEAR(glm::distance(Live(emitter)[0].position, glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(Emitter, StartColourSettingsColourEachParticleWithoutMovingIt) {
    using Engine::MinMaxGradient;
    const Engine::Color red{1, 0, 0, 1};
    const Engine::Color blue{0, 0, 1, 1};
    const Engine::Gradient redToBlue({{red, 0.0f}, {blue, 1.0f}}, {});
    ParticleEmitterSettings settings;
    settings.startColor = red;
    settings.seed = 11;
    // Serves as the reference for positions. The lambda also changes the shared settings, so the
    // emitters made from them later do not start by themselves either.
    const std::vector<Particle> plain = [&] {
        Engine::GameObject& reference = scene.CreateGameObject("reference");
        settings.playOnAwake = false;
        ParticleEmitter& emitter = reference.AddComponent<ParticleEmitter>(settings);
        emitter.Emit(40);
        return Live(emitter);
    }();
    // States for each colour setting whether particles of one burst should differ. A single
    // gradient counts as varying, since each particle gets its own point on it.
    struct Case {
        MinMaxGradient setting;
        bool varies;
    } cases[] = {{MinMaxGradient::Single(blue), false},
                 {MinMaxGradient::Single(redToBlue), true},
                 {MinMaxGradient::Between(red, blue), true},
                 {MinMaxGradient::Between(redToBlue, Engine::Gradient({{blue, 0.0f}}, {})), true}};
    for (const Case& c : cases) {
        Engine::GameObject& holder = scene.CreateGameObject("coloured");
        ParticleEmitter& emitter = holder.AddComponent<ParticleEmitter>(settings);
        emitter.SetStartColor(c.setting);
        EXPECT_EQ(emitter.StartColor().mode, c.setting.mode);
        emitter.Emit(40);
        const std::vector<Particle> particles = Live(emitter);
        ASSERT_EQ(particles.size(), plain.size());
        bool varied = false;
        for (std::size_t i = 0; i < particles.size(); ++i) {
            // The colour draws come from a generator of their own: the same seed, the same places.
            EXPECT_EQ(particles[i].position, plain[i].position);
            const Engine::Color color = particles[i].color;
            // All the colours used lie between red and blue, so any mix has no green, and red and
            // blue add up to 1: a quarter of the way is (0.75, 0, 0.25).
            EXPECT_FLOAT_EQ(color.g, 0.0f);
            EXPECT_NEAR(color.r + color.b, 1.0f, 1e-5f);
            varied = varied || color != particles[0].color;
        }
        EXPECT_EQ(varied, c.varies) << static_cast<int>(c.setting.mode);
    }
    // A single colour set either way reads back the same.
    ParticleEmitter& single = scene.CreateGameObject("single").AddComponent<ParticleEmitter>(settings);
    // The setter and the settings field are two ways to the same single colour. A write through
    // either one has to be seen by the other, or the two would drift apart.
    single.SetStartColor(blue);
    EXPECT_EQ(single.Settings().startColor, blue);
    EXPECT_EQ(single.StartColor().SingleColor(), blue);
    single.MutableSettings().startColor = red;
    EXPECT_EQ(single.StartColor().SingleColor(), red);
}

}  // namespace
