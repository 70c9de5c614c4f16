/*
 * Plays the game by pressing its own buttons and shooting through its launcher, so a run follows
 * the game's normal flow. Each Frame takes at most one action: a pending ad video comes first,
 * then the simulated video's buttons, then whatever the current view calls for. Most actions wait
 * thinkTime in game seconds, measured from timestamps kept between frames. The yes-or-no choices
 * draw from one generator seeded by the settings, and the bot receives the same seed.
 */
#include "app/varnel/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/GameUiQuery.h"
#include "game/Scene/VarnelGame.h"

#include <cmath>
#include <utility>

namespace Varnel {
namespace {

using ViewIds = ViewManager::ViewConstants;

BotSettings BotSettingsFor(std::uint64_t seed) {
    BotSettings settings;
    settings.seed = seed;
    return settings;
}

}  // namespace

AutoPlayer::AutoPlayer(VarnelGame& game, const AutoPlayerSettings& settings, AutoPlayerAds ads)
    : _game(game),
      _settings(settings),
      _ads(std::move(ads)),
      _bot(BotSettingsFor(settings.seed)),
      _random(settings.seed) {}

// Returns false without pressing when the button is not tappable at the moment. The view cases in
// Frame can ignore that, since their delay stays elapsed and the next frame tries again.
bool AutoPlayer::Tap(const char* button) {
    auto* target = _game.Ui().TappableButton(button);
    if (target == nullptr)
        return false;
    target->Press();
    return true;
}

void AutoPlayer::Frame() {
    const double now = Engine::Time::GameTime();
    const int view = _game.Views().CurrentView();
    // A view change restarts the delay and allows a new end-of-game decision. With thinkTime 0.4,
    // a view entered at 10.0 s gets its first tap from 10.4 s on.
    if (view != _lastView) {
        _lastView = view;
        _viewSince = now;
        _decided = false;
    }
    const bool thought = now - _viewSince >= _settings.thinkTime;

    // A video shows over any view: answer it first, after a look at it.
    if (_ads.rewardedPending && _ads.rewardedPending()) {
        // A negative value means no video is being timed, so only the first frame that sees one
        // records the start.
        if (_videoSince < 0.0)
            _videoSince = now;
        if (now - _videoSince >= _settings.thinkTime) {
            std::bernoulli_distribution watch(_settings.watchRate);
            _ads.answerRewarded(watch(_random));
            _videoSince = -1.0;
        }
        return;
    }
    // Reached only with no ad video pending, so the next one gets a full wait of its own.
    _videoSince = -1.0;
    if (_game.Ui().TappableButton("RewardedYes") != nullptr) {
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
                // Set before the draw so that declining is final for this view. Drawing again
                // every frame at a rate of 0.3 would press the button almost surely within a
                // second. A failed Tap is not retried either.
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
        case ViewIds::Popups:
            // The daily bonus: taken as it is, never doubled. The rating prompt: put off, never
            // answered.
            if (thought)
                Tap(_game.Ui().TappableButton("ButtonDailyBonusClose") != nullptr ? "ButtonDailyBonusClose"
                                                                                  : "ButtonRateLater");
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
        // Any interruption of readiness discards the time already waited.
        _readySince = -1.0;
        return;
    }
    if (_readySince < 0.0)
        _readySince = now;
    if (now - _readySince < _settings.thinkTime)
        return;

    BotView view = Bot::ViewOf(
        _game.Physics(), _game.Launcher().ScaleFactor(),
        glm::vec2(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())));
    view.ball = ball.Transform().Position();
    // In the game the bot takes collectibles one at a time, as it does level objects: it never
    // aims along a sweep (BotView::collectibles stays false).
    Bot::Targets(spawner, _scratch, view.targets);
    const BotShot shot = _bot.AimOrForward(view);
    _bot.Play(shot, _game.Launcher());
    ++_shots;
    // Restarts the wait even if the spawner still reports ready on the next frame, which keeps
    // shots at least thinkTime apart.
    _readySince = -1.0;
}

}  // namespace Varnel
