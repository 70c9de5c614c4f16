#pragma once

#include "rx/Disposable.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class ParticleEmitter;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class RectTransform;
}

namespace ViewManager {
class ViewManager;
}

class GameScene;
class ParticleMagnets;
struct BuiltView;

// Coins that fly from the board to the balance on screen: each level credit and each credit a
// video pays bursts a handful of coins at the camera's pivot (the platform's centre) and an
// attracting particle magnet, kept in front of the camera under the shown balance's coin icon,
// pulls them in; they land as the balance's pop plays (its authored clip waits as long). The
// coins' emitter has its own seed and no sound watches it, so the game's draws and cues stay as
// they were.
class EconomyScene {
public:
    static constexpr int CoinsPerCredit = 6;
    static constexpr float FlightSeconds = 0.75f;  // from the burst to the counter
    static constexpr float MagnetDepth = 4.0f;     // world units in front of the camera
    static constexpr float MagnetFalloff = 1.0f;   // the magnet's `distance`

    // The coin icon of the balance shown now; null: no balance on screen, no coins.
    using TargetOf = std::function<const Engine::UI::RectTransform*()>;

    struct Built {
        Engine::ParticleEmitter* coins = nullptr;
        ParticleMagnets* magnets = nullptr;
        Engine::Transform* magnet = nullptr;
    };

    static constexpr const char* BalanceElement = "CreditBalance";

    // The coin icon of the balance in the view shown by `viewManager`, if it has one.
    static TargetOf ShownBalance(const std::vector<BuiltView>& views,
                                 const ViewManager::ViewManager& viewManager);

    EconomyScene() = default;
    ~EconomyScene() { _subscription.Dispose(); }
    EconomyScene(const EconomyScene&) = delete;
    EconomyScene& operator=(const EconomyScene&) = delete;

    // Builds the coins' emitter and magnet in `game` and follows the user's credit movements.
    Built Install(GameScene& game, TargetOf target);
    // One burst of coins towards the balance shown now; nothing when none shows.
    void Burst(int credits);

    // Where the magnet sits for a counter at `screenPoint` (pixels): on the camera's ray through
    // it, `MagnetDepth` in front of the camera.
    static void PlaceMagnet(Engine::Transform& magnet, const Engine::Camera& camera,
                            const glm::vec2& screenPoint);
    // The magnet's strength that brings a coin `distance` away to it in `FlightSeconds`: the
    // position effect closes |d|² at 2 × scale / falloff per second.
    static float ScaleFor(float distance);

private:
    GameScene* _game = nullptr;
    TargetOf _target;
    Built _built;
    ::Rx::Disposable _subscription;
};
