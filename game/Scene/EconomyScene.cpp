/*
 * Turns credit gains into a burst of coins pulled towards the balance on screen. Install makes the
 * emitter and its magnet, then subscribes to the user's credit movements; each gain that passes
 * the filter ends in Burst. Burst asks the stored target function where the balance is now, moves
 * the magnet there, sets its strength for the distance and only then emits. Install must come
 * first, as Burst does nothing without a game and a target.
 */
#include "game/Scene/EconomyScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/Common/User/User.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Effects/ParticleMagnets.h"
#include "game/Runtime/GameScene.h"
#include "game/Scene/ViewBuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

using Common::User::CreditMovementReason;

Engine::ParticleEmitterSettings CoinSettings() {
    Engine::ParticleEmitterSettings settings = GameSceneSettings::DefaultEffectSettings();
    settings.shape = Engine::ParticleShape::Sphere;
    settings.radius = 0.4f;
    settings.startColor = Engine::Color{1.0f, 0.78f, 0.18f, 1.0f};
    settings.startSpeed = 1.5f;
    settings.startSize = 0.22f;
    // No gravity, so that the magnet alone bends the flight timed by ScaleFor.
    settings.gravityModifier = 0.0f;
    // They go out just before the magnet's pull grows too steep to follow frame by frame.
    settings.startLifetime = EconomyScene::FlightSeconds * 0.95f;
    settings.seed = 0xC01A5ULL;
    return settings;
}

}  // namespace

// The returned function keeps references to both arguments, so they must outlive it. It searches
// again at each call and so follows a change of view. The first view with the shown id decides:
// without a balance element the answer is null, and without an icon child the element itself is
// the target.
EconomyScene::TargetOf EconomyScene::ShownBalance(const std::vector<BuiltView>& views,
                                                  const ViewManager::ViewManager& viewManager) {
    return [&views, &viewManager]() -> const Engine::UI::RectTransform* {
        const int shown = viewManager.CurrentView();
        for (const BuiltView& view : views) {
            if (view.id != shown)
                continue;
            auto it = view.elements.find(BalanceElement);
            if (it == view.elements.end())
                return nullptr;
            Engine::Transform* icon = it->second->Transform().Find(std::string(BalanceElement) + "Icon");
            const Engine::GameObject& target = icon != nullptr ? icon->GameObject() : *it->second;
            return target.GetComponent<Engine::UI::RectTransform>();
        }
        return nullptr;
    };
}

// For 6 units the scale is 1 × 36 / (2 × 0.75) = 24; |d|² then shrinks by 48 a second, and 36 / 48
// gives the 0.75 seconds wanted.
float EconomyScene::ScaleFor(float distance) {
    return MagnetFalloff * distance * distance / (2.0f * FlightSeconds);
}

void EconomyScene::PlaceMagnet(Engine::Transform& magnet, const Engine::Camera& camera,
                               const glm::vec2& screenPoint) {
    const Engine::Ray ray = camera.ScreenPointToRay(screenPoint);
    // The ray is normalised so that the depth is a true distance from the camera, also for a
    // counter near the screen's edge.
    magnet.SetPosition(camera.Transform().Position() + glm::normalize(ray.direction) * MagnetDepth);
}

EconomyScene::Built EconomyScene::Install(GameScene& game, TargetOf target) {
    _game = &game;
    _target = std::move(target);
    Engine::GameObject& object = game.Scene().CreateGameObject("CoinBurst");
    _built.coins = &object.AddComponent<Engine::ParticleEmitter>(CoinSettings());
    // Playing with no rate: it emits only its bursts, and the magnets act on a playing emitter.
    _built.coins->Play();
    _built.magnet = &game.Scene().CreateGameObject("CoinMagnet").Transform();
    ParticleMagnets::Magnet pull;
    pull.name = "Balance";
    pull.magnetType = ParticleMagnets::Magnet::MagnetType::Attract;
    pull.magnetEffectType = ParticleMagnets::Magnet::MagnetEffects::Position;
    pull.magnetTransform = _built.magnet;
    pull.distance = MagnetFalloff;
    pull.scale = 0.0f;  // set at each burst for its distance
    _built.magnets = &object.AddComponent<ParticleMagnets>(std::vector<ParticleMagnets::Magnet>{pull});
    _subscription.Dispose();
    // Subscribed after the emitter and magnet exist, since the callback reaches them through
    // Burst. It captures this, which is why the destructor disposes the subscription.
    _subscription = Common::User::User::GetCreditMovement().Subscribe(
        [this](const Common::User::CreditMovement& movement) {
            if (movement.amount > 0 &&
                Common::User::HasReason(
                    CreditMovementReason::Progression | CreditMovementReason::RewardedVideo, movement.reason))
                Burst(movement.amount);
        });
    return _built;
}

void EconomyScene::Burst(int credits) {
    if (_game == nullptr || !_target)
        return;
    const Engine::UI::RectTransform* counter = _target();
    if (counter == nullptr)
        return;
    const glm::vec2 screen =
        Engine::UI::RectTransformUtility::LocalPointToScreenPoint(*counter, {0.0f, 0.0f});
    PlaceMagnet(*_built.magnet, _game->Camera(), screen);
    const glm::vec3 from = _game->CameraCenter().Position();
    _built.magnets->Magnets().front().scale = ScaleFor(glm::distance(from, _built.magnet->Position()));
    // The clamp keeps a big reward from flooding the screen: 1 credit gives 6 coins, 3 give 18,
    // and 5 or more give 30.
    _built.coins->Emit(CoinsPerCredit * std::clamp(credits, 1, 5), from);
}
