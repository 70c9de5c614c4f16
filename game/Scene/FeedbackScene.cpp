/*
 * Builds the debris emitter and the combo caption, gathers them with the scene's own emitters,
 * camera and haptics into one FeedbackTargets, and hands that to a new FeedbackEffects component.
 * The order matters: the targets are complete before they are moved into the component, and the
 * component follows the vibration setting before the spawner starts to report hits to it. The
 * scene's game objects own the emitters and the caption; the targets just point at them.
 */
#include "game/Scene/FeedbackScene.h"

#include "di/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/IHaptics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/Common/Settings/IUserUseVibrationStream.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/FeedbackEffects.h"
#include "game/Scene/ViewBuilder.h"

namespace {

// Starts from the shared effect defaults, so a field not set here keeps its default. No start
// colour is set because each burst takes the colour of its piece. With the default 20 particles a
// piece, the cap of 600 leaves room for 30 pieces bursting within one 1.1 s lifetime.
Engine::ParticleEmitter& BuildDebris(GameScene& game) {
    Engine::ParticleEmitterSettings settings = GameSceneSettings::DefaultEffectSettings();
    settings.radius = 0.35f;
    settings.startLifetime = 1.1f;
    settings.startSpeed = 4.5f;
    settings.startSize = 0.3f;
    settings.gravityModifier = 1.0f;
    settings.maxParticles = 600;
    settings.seed = 0xDEB815u;  // its own generator: no other draw of the game changes
    return game.Scene().CreateGameObject("Debris").AddComponent<Engine::ParticleEmitter>(settings);
}

Engine::UI::Text& BuildComboCaption(Engine::GameObject& board) {
    Engine::GameObject& object = Engine::UI::CreateUiElement(board, "ComboCaption", {1000.0f, 160.0f});
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    rect->SetAnchors({0.5f, 0.58f}, {0.5f, 0.58f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto& caption = object.AddComponent<Engine::UI::Text>();
    caption.SetFont(ViewBuilder::LabelFont());
    caption.SetFontSize(110.0f);
    caption.SetAlignment(Engine::UI::HorizontalAlignment::Center, Engine::UI::VerticalAlignment::Middle);
    caption.SetColor({1.0f, 0.45f, 0.1f, 1.0f});
    // The caption lies over the middle of the board, so it must not catch the taps meant for what
    // is behind it.
    caption.SetRaycastTarget(false);
    object.SetActive(false);
    return caption;
}

}  // namespace

FeedbackEffects& FeedbackScene::Install(GameScene& game, Engine::GameObject& board,
                                        Di::Container& container) {
    FeedbackTargets targets;
    targets.debris = &BuildDebris(game);
    // Reads `targets.debris`, so that has to be set first; otherwise a null would enter the list.
    targets.held = {targets.debris,      &game.PoufEffect(),    &game.Gain1Effect(),
                    &game.Gain2Effect(), &game.CollectEffect(), &game.BallPoufEffect()};
    targets.camera = &game.Camera().Transform();
    targets.comboCaption = &BuildComboCaption(board);
    targets.haptics = container.TryResolve<Engine::IHaptics>();
    auto& effects =
        game.Scene().CreateGameObject("Feedback").AddComponent<FeedbackEffects>(std::move(targets));
    effects.FollowVibration(container.TryResolve<Common::User::IUserUseVibrationStream>());
    game.Spawner().SetImpactListener(&effects);
    return effects;
}
