#pragma once

#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Text;
}
}  // namespace Engine
class AimDisplay;
class GameScene;
class PhysicConfig;
class PhysicsSpawner;
class PlayerBehaviour;

// Teaches the slingshot: a "Pull back!" caption on the board while a drag points the wrong way and
// for a moment after such a release was refused, and an animated hand that shows the pull back
// from the ball while the first level's first shot waits.
class AimCoach : public Engine::ComponentT<AimCoach> {
public:
    static constexpr const char* PullBackTerm = "Game/PullBack";
    static constexpr float CaptionSeconds = 1.4f;  // after a refused release
    static constexpr float HandCycleSeconds = 1.8f;
    static constexpr float HandPull = 1.2f;  // world units the hand pulls back from the ball

    AimCoach(PlayerBehaviour* ball, const PhysicsSpawner* spawner, Engine::UI::Text* caption,
             Engine::Transform* hand)
        : _ball(ball), _spawner(spawner), _caption(caption), _hand(hand) {}

    bool CaptionShown() const;
    bool HandShown() const;

protected:
    void LateUpdate() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    bool FirstShotWaits() const;
    void MoveHand(float dt);

    PlayerBehaviour* _ball;
    const PhysicsSpawner* _spawner;
    Engine::UI::Text* _caption;
    Engine::Transform* _hand;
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

    // `physicConfig` is the scene's tuning and must outlive it.
    static Built Install(GameScene& game, Engine::GameObject& board, const PhysicConfig& physicConfig);
};
