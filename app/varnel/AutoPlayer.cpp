/*
 * Plays the game through its own buttons and launcher, one decision step per frame. Frame looks at
 * the current view and either taps a button after a pause or passes on to Shoot, which waits for a
 * launchable ball, describes the scene to the aiming bot and plays the shot it returns. Pauses are
 * measured in game time, so they scale with the simulation and not with the machine.
 */
#include "app/varnel/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Level/PhysicConfig.h"
#include "game/Objects/ObjectCollision.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/VarnelGame.h"

#include <cmath>

namespace Varnel {
namespace {

using ViewIds = ViewManager::ViewConstants;

BotSettings BotSettingsFor(std::uint64_t seed) {
    BotSettings settings;
    settings.seed = seed;
    return settings;
}

// What is left to hit: the level objects that count, else (a bonus platform) the collectibles.
void Targets(PhysicsSpawner& spawner, std::vector<glm::vec3>& out) {
    std::vector<Engine::GameObject*> spawned;
    spawner.SpawnedObjects(spawned);
    out.clear();
    // Inactive objects and those that can be ignored do not count. Collectibles are added only if
    // this pass finds nothing, so one remaining level object keeps them all out of the list.
    for (Engine::GameObject* object : spawned) {
        if (!object->ActiveInHierarchy() || !spawner.IsToCollide(*object))
            continue;
        const auto* oc = object->GetComponent<ObjectCollision>();
        if (oc != nullptr && !oc->CanBeIgnore())
            out.push_back(object->Transform().Position());
    }
    if (!out.empty())
        return;
    const int itemLayer = Engine::LayerRegistry::Shared().NameToLayer(GameScene::ItemTriggerLayer);
    for (Engine::GameObject* object : spawned)
        if (object->ActiveInHierarchy() && object->Layer() == itemLayer)
            out.push_back(object->Transform().Position());
}

}  // namespace

AutoPlayer::AutoPlayer(VarnelGame& game, const AutoPlayerSettings& settings)
    : _game(game), _settings(settings), _bot(BotSettingsFor(settings.seed)), _random(settings.seed) {}

bool AutoPlayer::Tap(const char* button) {
    auto* target = _game.TappableButton(button);
    if (target == nullptr)
        return false;
    target->Press();
    return true;
}

// The pause restarts at each change of view, and so does the single decision allowed on an end
// screen. A tap that finds no tappable button does nothing, so the splash and settings cases
// simply try again next frame.
void AutoPlayer::Frame() {
    const double now = Engine::Time::GameTime();
    const int view = _game.Views().CurrentView();
    if (view != _lastView) {
        _lastView = view;
        _viewSince = now;
        _decided = false;
    }
    const bool thought = now - _viewSince >= _settings.thinkTime;

    // The simulated video shows over any view: answer it first.
    if (_game.TappableButton("RewardedYes") != nullptr) {
        std::bernoulli_distribution watch(_settings.watchRate);
        Tap(watch(_random) ? "RewardedYes" : "RewardedNo");
        return;
    }
    switch (view) {
        case ViewIds::Splash:
            if (thought)
                Tap("ButtonPlay");
            break;
        case ViewIds::Gameboard:
            Shoot();
            break;
        case ViewIds::EndOfGame:
        case ViewIds::EndOfGameFailed:
            // Once per screen: press the rewarded button, or leave the countdown to run out.
            if (thought && !_decided) {
                // Set before the draw so that a "no" stands. Drawing again each frame at a rate of
                // 0.5 would press the button within 10 frames in 1023 of 1024 cases.
                _decided = true;
                std::bernoulli_distribution rewarded(_settings.rewardedRate);
                if (rewarded(_random))
                    Tap(view == ViewIds::EndOfGame ? "ButtonDouble" : "ButtonContinue");
            }
            break;
        case ViewIds::Settings:
            if (thought)
                Tap("ButtonBack");
            break;
        default:
            break;
    }
}

void AutoPlayer::Shoot() {
    PhysicsSpawner& spawner = _game.Game().Spawner();
    PlayerBehaviour& ball = _game.Game().Player();
    const bool ready =
        spawner.Simulating() && !spawner.Launched() && ball.DragEnabled() && spawner.NbBalls() > 0;
    const double now = Engine::Time::GameTime();
    if (!ready) {
        // -1 means not ready. Any interruption resets it, so the ball must stay launchable for the
        // whole think time without a break.
        _readySince = -1.0;
        return;
    }
    if (_readySince < 0.0)
        _readySince = now;
    if (now - _readySince < _settings.thinkTime)
        return;

    const PhysicConfig& config = _game.Physics();
    BotView view;
    view.ball = ball.Transform().Position();
    Targets(spawner, view.targets);
    view.dragScale = config.DragScale();
    // The configuration holds the square of the minimum force, while the view takes plain forces.
    view.minForce = std::sqrt(config.SqrMinForce());
    view.maxForce = config.MaxForce();
    view.referencePerPixel = _game.Launcher().ScaleFactor();
    view.screenSize =
        glm::vec2(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
    std::optional<BotShot> shot = _bot.Aim(view);
    if (!shot) {
        // Nothing in sight: straight ahead, firmly.
        shot = BotShot{view.screenSize * _bot.Settings().pressPoint, {}, {}};
        // Aims for 80% of the maximum force, turned back into pixels: with maxForce 10, dragScale
        // 0.05 and 2 reference units per pixel, 8 / 0.05 / 2 puts the release 80 pixels below the
        // press in y.
        shot->release =
            shot->press - glm::vec2(0.0f, 0.8f * view.maxForce / view.dragScale) / view.referencePerPixel;
    }
    _bot.Play(*shot, _game.Launcher());
    ++_shots;
    // Starts the wait afresh, even if the ball still looks launchable on the next frame.
    _readySince = -1.0;
}

}  // namespace Varnel
