#include "game/Scene/AimScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/PrimitiveMeshes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/AimDisplay.h"
#include "game/Scene/LocalizedLabel.h"
#include "game/Scene/ViewBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* HandMaterial = "aimHand";

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Engine::UI::Text& BuildCaption(Engine::GameObject& board) {
    Engine::GameObject& object = Engine::UI::CreateUiElement(board, "PullBackCaption", {1000.0f, 160.0f});
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    rect->SetAnchors({0.5f, 0.34f}, {0.5f, 0.34f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto& caption = object.AddComponent<Engine::UI::Text>();
    caption.SetFont(ViewBuilder::LabelFont());
    caption.SetFontSize(96.0f);
    caption.SetAlignment(Engine::UI::HorizontalAlignment::Center, Engine::UI::VerticalAlignment::Middle);
    caption.SetColor({0.92f, 0.16f, 0.14f, 1.0f});
    caption.SetRaycastTarget(false);
    object.SetActive(false);
    return caption;
}

// A pointing hand of primitives: a palm and a finger whose tip is the hand's origin.
Engine::Transform& BuildHand(Engine::Scene& scene) {
    Engine::MaterialLibrary& library = Engine::MaterialLibrary::Shared();
    if (library.Find(HandMaterial) == nullptr) {
        Engine::Material material;
        material.name = HandMaterial;
        material.color = {0.86f, 0.6f, 0.44f, 1.0f};
        material.glossiness = 0.1f;
        material.castShadows = true;
        library.Set(material);
    }
    Engine::GameObject& hand = scene.CreateGameObject("AimHand");
    auto part = [&](const char* name, Engine::PrimitiveType type, const glm::vec3& position,
                    const glm::vec3& scale, const glm::vec3& euler) {
        Engine::GameObject& object = scene.CreateGameObject(name, &hand.Transform());
        object.AddComponent<Engine::MeshFilter>(Engine::PrimitiveMeshes::Shared(type));
        object.AddComponent<Engine::MeshRenderer>(HandMaterial);
        object.Transform().SetLocalPosition(position);
        object.Transform().SetLocalScale(scale);
        object.Transform().SetLocalEulerAngles(euler);
    };
    // The finger leans back towards the camera, the palm above and behind it.
    part("Finger", Engine::PrimitiveType::Capsule, {0.0f, 0.55f, -0.25f}, {0.22f, 0.3f, 0.22f},
         {-25.0f, 0.0f, 0.0f});
    part("Palm", Engine::PrimitiveType::Box, {0.0f, 1.15f, -0.55f}, {0.5f, 0.45f, 0.28f},
         {-25.0f, 0.0f, 0.0f});
    part("Thumb", Engine::PrimitiveType::Capsule, {0.38f, 1.0f, -0.45f}, {0.18f, 0.22f, 0.18f},
         {-20.0f, 0.0f, 40.0f});
    hand.SetActive(false);
    return hand.Transform();
}

}  // namespace

bool AimCoach::CaptionShown() const {
    return _caption != nullptr && _caption->GameObject().ActiveSelf();
}

bool AimCoach::HandShown() const {
    return _hand != nullptr && _hand->GameObject().ActiveSelf();
}

bool AimCoach::FirstShotWaits() const {
    if (_spawner == nullptr || _ball == nullptr)
        return false;
    return _spawner->Simulating() && !_spawner->Launched() && _spawner->LevelIndex() == 0 &&
           _spawner->CurrentPlatformIndex() == 0 && _spawner->NbBalls() == _spawner->NbBallsPerLevel() &&
           _ball->DragEnabled() && !_ball->Aim().aiming && _ball->GameObject().ActiveInHierarchy();
}

void AimCoach::LateUpdate() {
    if (_ball == nullptr)
        return;
    const float dt = Engine::Time::UnscaledDeltaTime();
    if (_ball->CancelledReleases() != _refusedSeen) {
        _refusedSeen = _ball->CancelledReleases();
        _captionLeft = CaptionSeconds;
    }
    _captionLeft = std::max(0.0f, _captionLeft - dt);
    const bool caption = _captionLeft > 0.0f || (_ball->Aim().aiming && _ball->Aim().wrongWay);
    if (_caption != nullptr && _caption->GameObject().ActiveSelf() != caption) {
        if (caption)
            _caption->SetText(LocalizedLabel::TextOf(PullBackTerm));
        _caption->GameObject().SetActive(caption);
    }
    const bool hand = FirstShotWaits();
    if (_hand != nullptr && _hand->GameObject().ActiveSelf() != hand)
        _hand->GameObject().SetActive(hand);
    if (hand)
        MoveHand(dt);
    else
        _handTime = 0.0f;
}

// Press beside the ball, pull back towards the camera, hold, lift: over and over.
void AimCoach::MoveHand(float dt) {
    _handTime = std::fmod(_handTime + dt, HandCycleSeconds);
    const float t = _handTime / HandCycleSeconds;
    const float press = Smooth(t / 0.15f) * (1.0f - Smooth((t - 0.85f) / 0.15f));
    const float pull = Smooth((t - 0.15f) / 0.5f);
    const glm::vec3 ball = _ball->Transform().Position();
    const float lift = 0.6f * (1.0f - press);
    _hand->SetPosition(ball + glm::vec3(0.35f, lift, 0.6f - HandPull * pull));
}

AimScene::Built AimScene::Install(GameScene& game, Engine::GameObject& board,
                                  const PhysicConfig& physicConfig) {
    PlayerBehaviour& ball = game.Player();
    AimDisplaySettings settings;
    settings.ball = &ball;
    settings.physicConfig = &physicConfig;
    settings.world = &game.World();
    if (const auto* sphere = ball.GameObject().GetComponent<Engine::SphereCollider>()) {
        settings.ballRadius = sphere->Radius();
        settings.ballFriction =
            (sphere->Material().friction + game.FloorCollider().Material().friction) * 0.5f;
    }
    if (const Engine::Rigidbody* body = ball.RigidBody())
        settings.ballAngularDrag = body->AngularDrag();
    Built built;
    built.display = &game.Scene().CreateGameObject("AimDisplay").AddComponent<AimDisplay>(settings);
    built.coach =
        &game.Scene()
             .CreateGameObject("AimCoach")
             .AddComponent<AimCoach>(&ball, &game.Spawner(), &BuildCaption(board), &BuildHand(game.Scene()));
    return built;
}
