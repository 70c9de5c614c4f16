/*
 * Builds the aiming display and the coach into the game scene, then runs the coach each frame.
 * Install reads the ball's collider and body for the display's settings and hands the coach a
 * caption and a hand that both start inactive. From there the coach's LateUpdate switches the two
 * pieces by polling: the ball's count of cancelled releases and its aim decide the caption, the
 * spawner's and the ball's state decide the hand. MoveHand then poses the hand from a single
 * clock, which LateUpdate resets while the hand is not wanted.
 */
#include "game/Scene/AimScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/AimDisplay.h"
#include "game/Scene/LocalizedLabel.h"
#include "game/Scene/ViewBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

// Smoothstep: 0 gives 0, 0.25 gives 0.156, 0.5 gives 0.5, and the slope is flat at both ends. The
// clamp lets MoveHand pass times from before or after a phase and get a steady 0 or 1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The text is left unset here: LateUpdate looks up the translation each time the caption comes up,
// so a language changed in between is followed.
Engine::UI::Text& BuildCaption(Engine::GameObject& board) {
    Engine::GameObject& object = Engine::UI::CreateUiElement(board, "PullBackCaption", {1000.0f, 160.0f});
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    // Both anchors are the same point, so the caption keeps its own size instead of stretching
    // with the board.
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

// The pointing hand over the board, its pivot on the fingertip so that placing it touches a point.
// Null, after a warning, when the atlas has no hand to draw.
Engine::UI::Image* BuildHand(Engine::GameObject& board,
                             const std::shared_ptr<const Engine::UI::SpriteAtlas>& icons) {
    std::shared_ptr<const Engine::UI::Sprite> sprite =
        icons ? icons->FindSprite(AimCoach::HandSprite) : nullptr;
    // An empty sprite is refused too, since its width and height are divisors below.
    if (!sprite || sprite->rect.width <= 0.0f || sprite->rect.height <= 0.0f) {
        Engine::Log::WarningFormat("Aim coach: no \"{0}\" sprite in the icons; the first shot shows no hand",
                                   AimCoach::HandSprite);
        return nullptr;
    }
    // Keeps the sprite's proportions: 120 by 150 pixels becomes 240 by 300 board units.
    const float height = AimCoach::HandSize * sprite->rect.height / sprite->rect.width;
    Engine::GameObject& object = Engine::UI::CreateUiElement(board, "AimHand", {AimCoach::HandSize, height});
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    // Anchored to the board's corner, so that MoveHand can use a canvas point directly as the
    // anchored position.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // The sprite's pivot is in pixels and the rect's is a fraction: 30 pixels into a width of 120
    // gives 0.25.
    rect->SetPivot({sprite->pivot.x / sprite->rect.width, sprite->pivot.y / sprite->rect.height});
    auto& hand = object.AddComponent<Engine::UI::Image>();
    // The pointer is moved away here, so the size and pivot have to be read from the sprite before
    // this.
    hand.SetSprite(std::move(sprite));
    hand.SetRaycastTarget(false);
    // Turned over, it reaches down onto the ball from above: the ball waits just above the banner
    // on a phone, and a hand below it would be hidden there.
    object.Transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    object.SetActive(false);
    return &hand;
}

}  // namespace

bool AimCoach::CaptionShown() const {
    return _caption != nullptr && _caption->GameObject().ActiveSelf();
}

bool AimCoach::HandShown() const {
    return _hand != nullptr && _hand->GameObject().ActiveSelf();
}

// True while the first level's first platform still has its full count of balls and the ball can
// be dragged but is not. Starting a drag therefore hides the hand, and letting go without a launch
// can bring it back.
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
    // Unscaled time, so that slowing or stopping the game's time does not freeze the caption or
    // the hand.
    const float dt = Engine::Time::UnscaledDeltaTime();
    // The ball gives a running count, not an event. Comparing it with the last one seen notices a
    // refusal once, and a new refusal while the caption is up restarts its full time.
    if (_ball->CancelledReleases() != _refusedSeen) {
        _refusedSeen = _ball->CancelledReleases();
        _captionLeft = CaptionSeconds;
    }
    _captionLeft = std::max(0.0f, _captionLeft - dt);
    const bool caption = _captionLeft > 0.0f || (_ball->Aim().aiming && _ball->Aim().wrongWay);
    // Acts on a change of state alone, so the translation is looked up once per showing and not
    // each frame.
    if (_caption != nullptr && _caption->GameObject().ActiveSelf() != caption) {
        if (caption)
            _caption->SetText(LocalizedLabel::TextOf(PullBackTerm));
        _caption->GameObject().SetActive(caption);
    }
    const bool hand = FirstShotWaits();
    if (_hand != nullptr && _hand->GameObject().ActiveSelf() != hand)
        _hand->GameObject().SetActive(hand);
    // Resetting the clock makes the next showing begin with the hand coming down, not in the
    // middle of a pull.
    if (hand && _hand != nullptr)
        MoveHand(dt);
    else
        _handTime = 0.0f;
}

// Press on the ball, pull back towards the camera, hold, lift: over and over. Coming down, the
// hand grows from a little larger and fades in; lifting, the reverse.
void AimCoach::MoveHand(float dt) {
    // The remainder is carried into the next cycle, so the loop keeps its length at any frame
    // rate. With 1.8 s per cycle, the hand presses until 0.27 s, pulls until 1.17 s, holds until
    // 1.53 s and lifts until the end.
    _handTime = std::fmod(_handTime + dt, HandCycleSeconds);
    const float t = _handTime / HandCycleSeconds;
    // A product of the coming down and the lifting: 1 between them, 0 at both ends of the cycle.
    // At t = 0.925 it is 0.5, which gives half alpha and a scale of 1.125.
    const float press = Smooth(t / 0.15f) * (1.0f - Smooth((t - 0.85f) / 0.15f));
    // This falls from 1 back to 0 when the cycle wraps; the hand is fully faded at that moment, so
    // the jump to the ball is not seen.
    const float pull = Smooth((t - 0.15f) / 0.5f);
    const glm::vec3 tip = _ball->Transform().Position() + glm::vec3(0.0f, 0.0f, -HandPull * pull);
    Engine::UI::Canvas* canvas = _hand->GetCanvas();
    // Without a camera the depth stays 0, which the test below treats as unseen.
    const glm::vec3 screen = _camera != nullptr ? _camera->WorldToScreenPoint(tip) : glm::vec3(0.0f);
    // Behind the camera, or nowhere to draw: the hand waits unseen.
    const bool seen = canvas != nullptr && screen.z > 0.0f;
    _tipOnScreen = glm::vec2(screen);
    Engine::UI::RectTransform* rect = _hand->GetRectTransform();
    if (seen && rect != nullptr)
        rect->SetAnchoredPosition(canvas->ScreenToCanvas(_tipOnScreen));
    const float lift = 1.0f - press;
    _hand->Transform().SetLocalScale(glm::vec3(1.0f + 0.25f * lift));
    _hand->SetColor({1.0f, 1.0f, 1.0f, seen ? press : 0.0f});
}

AimScene::Built AimScene::Install(GameScene& game, Engine::GameObject& board,
                                  const PhysicConfig& physicConfig,
                                  const std::shared_ptr<const Engine::UI::SpriteAtlas>& icons) {
    PlayerBehaviour& ball = game.Player();
    AimDisplaySettings settings;
    settings.ball = &ball;
    settings.physicConfig = &physicConfig;
    settings.world = &game.World();
    // A ball without a sphere collider keeps the radius and friction defaults of the settings.
    if (const auto* sphere = ball.GameObject().GetComponent<Engine::SphereCollider>()) {
        settings.ballRadius = sphere->Radius();
        // The two frictions are averaged: 0.6 on the ball and 0.4 on the floor give 0.5.
        settings.ballFriction =
            (sphere->Material().friction + game.FloorCollider().Material().friction) * 0.5f;
    }
    if (const Engine::Rigidbody* body = ball.RigidBody())
        settings.ballAngularDrag = body->AngularDrag();
    Built built;
    built.display = &game.Scene().CreateGameObject("AimDisplay").AddComponent<AimDisplay>(settings);
    built.coach = &game.Scene()
                       .CreateGameObject("AimCoach")
                       .AddComponent<AimCoach>(&ball, &game.Spawner(), &game.Camera(), &BuildCaption(board),
                                               BuildHand(board, icons));
    return built;
}
