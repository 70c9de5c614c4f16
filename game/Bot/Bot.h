#pragma once

#include "engine/core/Random.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class BaseLauncherController;
class PhysicConfig;
class PhysicsSpawner;
namespace Engine {
class GameObject;
}

struct BotSettings {
    std::uint64_t seed = 1;
    float angleSpread = 3.0f;          // degrees: the aim turns by up to this much either way
    float forceSpread = 0.1f;          // share: the impulse grows or shrinks by up to this much
    float minForceShare = 0.7f;        // share of the largest impulse for a target next to the ball
    float forceShareByMeter = 0.03f;   // share of the largest impulse added per metre to the target
    float nearestTargetChance = 0.6f;  // share of shots aimed at the nearest target, else any
    glm::vec2 pressPoint{0.5f, 0.6f};  // where the finger goes down, as shares of the screen
    int dragEvents = 4;                // drag events between press and release
};

// What the bot sees of the platform before a shot: where the ball waits and what is left to hit.
struct BotView {
    glm::vec3 ball{0.0f};                   // world position
    std::vector<glm::vec3> targets;         // remaining level objects (or collectibles on a bonus)
    bool collectibles = false;              // the targets are collectibles: one shot may sweep several
    float dragScale = 1.0f;                 // impulse per reference unit of drag
    float minForce = 0.0f;                  // smallest impulse that launches
    float maxForce = 1.0f;                  // largest impulse
    glm::vec2 referencePerPixel{1.0f};      // the launcher's scale factor
    glm::vec2 screenSize{720.0f, 1280.0f};  // pixels
};

// One gesture in screen pixels (bottom-left origin, y up): press at `press`, drag to `release`,
// lift there.
struct BotShot {
    glm::vec2 press{0.0f};
    glm::vec2 release{0.0f};
    glm::vec3 target{0.0f};  // what was aimed at, for diagnostics
};

// A player program: aims at something it can see, with a seeded spread so it does not play
// perfectly, and shoots through the same pointer path a person's finger takes.
class Bot {
public:
    explicit Bot(const BotSettings& settings = {});

    // Nothing when there is nothing left to aim at.
    std::optional<BotShot> Aim(const BotView& view);
    // Aim(), or with nothing in sight a firm shot straight ahead.
    BotShot AimOrForward(const BotView& view);
    // Press, drags and release on the launcher, all at once.
    void Play(const BotShot& shot, BaseLauncherController& launcher) const;
    static void Play(const BotShot& shot, BaseLauncherController& launcher, int dragEvents);

    const BotSettings& Settings() const { return _settings; }

    // A view with the tuning's forces, the launcher's scale and the screen; no ball, no targets.
    static BotView ViewOf(const PhysicConfig& config, const glm::vec2& referencePerPixel,
                          const glm::vec2& screenSize);
    // What is left to hit on the spawned platform: the level objects that count, else (a bonus
    // platform) the collectibles, into `out`. True when they are collectibles. `scratch` is
    // working room, reused from shot to shot.
    static bool Targets(PhysicsSpawner& spawner, std::vector<Engine::GameObject*>& scratch,
                        std::vector<glm::vec3>& out);

private:
    // The collectible whose line from the ball passes over the most others.
    static std::size_t BestSweep(const BotView& view);

    BotSettings _settings;
    Engine::Random _random;
};
