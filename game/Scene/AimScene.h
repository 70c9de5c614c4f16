#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <memory>

namespace Engine {
class Camera;
class GameObject;
namespace UI {
class Canvas;
class Image;
class SpriteAtlas;
class Text;
}  // namespace UI
}  // namespace Engine
class AimDisplay;
class GameScene;
class PhysicConfig;
class PhysicsSpawner;
class PlayerBehaviour;

// Teaches the slingshot: a "Pull back!" caption on the board while a drag points the wrong way and
// for a moment after such a release was refused, and an animated pointing hand on the board that
// shows the pull back from the ball while the first level's first shot waits. The hand is drawn
// over the ball's place on the screen, seen through `camera`, and never takes a touch.
class AimCoach : public Engine::ComponentT<AimCoach> {
public:
    static constexpr const char* PullBackTerm = "Game/PullBack";
    static constexpr float CaptionSeconds = 1.4f;  // after a refused release
    static constexpr float HandCycleSeconds = 1.8f;
    static constexpr float HandPull = 1.2f;            // world units the hand pulls back from the ball
    static constexpr const char* HandSprite = "hand";  // in the icons atlas
    static constexpr float HandSize = 240.0f;          // board units, the sprite's side

    AimCoach(PlayerBehaviour* ball, const PhysicsSpawner* spawner, const Engine::Camera* camera,
             Engine::UI::Text* caption, Engine::UI::Image* hand)
        : _ball(ball), _spawner(spawner), _camera(camera), _caption(caption), _hand(hand) {}

    bool CaptionShown() const;
    bool HandShown() const;
    // Where the fingertip is, in screen pixels (y upwards); meaningful while the hand shows.
    glm::vec2 HandTipOnScreen() const { return _tipOnScreen; }

protected:
    void LateUpdate() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    bool FirstShotWaits() const;
    void MoveHand(float dt);

    PlayerBehaviour* _ball;
    const PhysicsSpawner* _spawner;
    const Engine::Camera* _camera;
    Engine::UI::Text* _caption;
    Engine::UI::Image* _hand;
    glm::vec2 _tipOnScreen{0.0f};
    int _refusedSeen = 0;
    float _captionLeft = 0.0f;
    float _handTime = 0.0f;
};

// The aiming's presentation composed onto the game scene and the board: the ball's aiming
// display (trajectory dots, pull band, power and idle rings) and the coach.
class AimScene {
public:
    struct Built {
        AimDisplay* display = nullptr;
        AimCoach* coach = nullptr;
    };

    // `physicConfig` is the scene's tuning and must outlive it; the hand is the "hand" sprite of
    // `icons` (no atlas or no such sprite: no hand, and a warning).
    static Built Install(GameScene& game, Engine::GameObject& board, const PhysicConfig& physicConfig,
                         const std::shared_ptr<const Engine::UI::SpriteAtlas>& icons);
};
