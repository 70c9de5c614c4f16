/*
 * Assembles a playable scene in a fixed order: the GameScene from the configs and settings, then
 * its templates, then a launcher object wired to the ball. The overload that takes a template set
 * prepares the settings and hands the rest to the other one, passing the template building as a
 * callback.
 */
#include "game/Runtime/SceneBootstrap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/SceneTemplateSettings.h"

BootstrappedScene SceneBootstrap::Build(const PhysicConfig& physicConfig,
                                        const ColorPropagationConfig& colorConfig,
                                        const TemplateSet& templates, GameSceneSettings settings) {
    // Has to come before the delegated call, because GameScene takes the settings in its
    // constructor. It changes only this function's own copy.
    ApplySceneTemplate(templates.scene, settings);
    return Build(physicConfig, colorConfig, settings, [&](GameScene& game) {
        TemplateLibrary::Build(templates, game, physicConfig, colorConfig);
    });
}

BootstrappedScene SceneBootstrap::Build(const PhysicConfig& physicConfig,
                                        const ColorPropagationConfig& colorConfig,
                                        const GameSceneSettings& settings,
                                        const TemplateBuilder& buildTemplates) {
    BootstrappedScene built;
    built.game = std::make_unique<GameScene>(physicConfig, colorConfig, settings);
    if (buildTemplates)
        buildTemplates(*built.game);
    // The finger's way in: pointer events on the launcher, its records to the ball.
    built.launcher =
        &built.game->Scene().CreateGameObject("Launcher").AddComponent<EventLauncherController>();
    PlayerBehaviour& ball = built.game->Player();
    // The lambda keeps a reference to the ball. Returning `built` moves only the owning pointer,
    // so the GameScene stays at its address.
    built.launcher->AddListener([&ball](const LaunchData& data) { ball.SetLaunchData(data); });
    return built;
}
