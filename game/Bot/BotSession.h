#pragma once

#include "game/Bot/Bot.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Level/PhysicConfig.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class LevelDefinition;

// One released gesture: the frame of the run at which it was played and its screen points.
struct ShotRecord {
    int step = 0;  // frames since the platform was loaded; one frame is one physics step
    glm::vec2 press{0.0f};
    glm::vec2 release{0.0f};
};

// What one run of one platform gave.
struct RunResult {
    bool bonus = false;    // a platform with collectibles only
    bool cleared = false;  // every level object gone (on a bonus: every collectible taken) in budget
    bool strike = false;   // cleared with the first ball
    int ballsUsed = 0;
    int score = 0;
    int frames = 0;
    std::vector<int> stepsPerShot;  // physics steps from each launch to the end of its shot
    std::vector<ShotRecord> shots;
    std::vector<std::string> events;  // "<frame> <what> [value]", in order

    double MeanStepsPerShot() const;
};

struct BotSessionSettings {
    glm::ivec2 screen{720, 1280};  // pixels, portrait like a phone
    int thinkFrames = 10;          // frames the bot waits once the ball is ready (a person's pause)
    int maxFrames = 30000;         // frames after which a run is stopped whatever its state
};

// A headless game scene per run, with the authored templates and tuning, driven frame by frame:
// the bot (or a recorded shot list) shoots through a launcher wired to the ball, as in the game.
// Every run starts from a fresh scene, so a run is a pure function of its platform, budget and shots.
class BotSession {
public:
    // The configs and templates are copied.
    BotSession(const PhysicConfig& physicConfig, const ColorPropagationConfig& colorConfig,
               TemplateSet templates, const BotSessionSettings& settings = {});
    ~BotSession();

    RunResult Play(const std::shared_ptr<LevelDefinition>& platform, int balls, Bot& bot);
    RunResult Replay(const std::shared_ptr<LevelDefinition>& platform, int balls,
                     std::span<const ShotRecord> shots);

    const BotSessionSettings& Settings() const { return _settings; }
    const PhysicConfig& Physics() const { return _physicConfig; }

private:
    RunResult Run(const std::shared_ptr<LevelDefinition>& platform, int balls, Bot* bot,
                  std::span<const ShotRecord> recorded);

    PhysicConfig _physicConfig;
    ColorPropagationConfig _colorConfig;
    TemplateSet _templates;
    BotSessionSettings _settings;
};
