#pragma once

namespace Di {
class Container;
}
namespace Engine {
class GameObject;
}
class FeedbackEffects;
class GameScene;

// The hits' feedback composed onto the game scene and the board: the debris emitter, the combo
// caption, the camera to shake, the runtime's burst emitters to hold in a hit-stop, and the
// vibration of the platform (Engine::IHaptics from `container`, when bound) following the user's
// vibration setting. The runtime tells it of every hit.
class FeedbackScene {
public:
    static FeedbackEffects& Install(GameScene& game, Engine::GameObject& board, Di::Container& container);
};
