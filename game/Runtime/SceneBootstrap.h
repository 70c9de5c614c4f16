#pragma once

#include "game/Runtime/GameScene.h"

#include <functional>
#include <memory>

class ColorPropagationConfig;
class EventLauncherController;
class PhysicConfig;
struct TemplateSet;

// A game scene as everything that plays one builds it (the game, the bot, the tools, the benches
// and the tests): the level runtime with its object templates, and the launcher whose records
// move the ball, as a finger's drag does. The configs must outlive the scene.
struct BootstrappedScene {
    std::unique_ptr<GameScene> game;
    EventLauncherController* launcher = nullptr;  // on its own object of the scene
};

class SceneBootstrap {
public:
    using TemplateBuilder = std::function<void(GameScene&)>;

    // With the authored templates; their scene tuning is applied over `settings`. The set is
    // read only while building.
    static BootstrappedScene Build(const PhysicConfig& physicConfig,
                                   const ColorPropagationConfig& colorConfig, const TemplateSet& templates,
                                   GameSceneSettings settings = {});
    // With templates made in code by `buildTemplates`.
    static BootstrappedScene Build(const PhysicConfig& physicConfig,
                                   const ColorPropagationConfig& colorConfig,
                                   const GameSceneSettings& settings, const TemplateBuilder& buildTemplates);
};
