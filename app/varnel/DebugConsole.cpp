/*
 * Ties the shared debug options to a running game. Commands write a target level or theme into the
 * option objects, and stream subscriptions copy what the game reports into one set of readouts.
 * Attach sets up the subscriptions and an input hook that holds back the start level until after
 * the login; in a window it also puts an overlay on the display and a filter in front of the
 * game's input. Detach undoes this, taking the display's plain pointers away before it destroys
 * the objects behind them.
 */
#include "app/varnel/DebugConsole.h"

#include "app/varnel/DebugInputFilter.h"
#include "app/varnel/DebugOverlay.h"
#include "app/varnel/Display.h"
#include "di/Container.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Theme/IThemeChangedStream.h"
#include "framework/Theme/ThemeDebugOptions.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"
#include "game/Flow/LevelDebugOptions.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/VarnelGame.h"

#include <algorithm>

namespace Varnel {

DebugConsole::DebugConsole(std::optional<int> startLevel)
    : _levelOptions(std::make_shared<LevelDebugOptions>()),
      _themeOptions(std::make_shared<Theme::ThemeDebugOptions>()),
      _startLevel(startLevel) {}

DebugConsole::~DebugConsole() {
    // Drops the callbacks that capture `this`; the loop hook and the display's pointers are
    // released by Detach, which is given both objects.
    _subscriptions.Dispose();
}

void DebugConsole::Attach(VarnelGame& game, Engine::FrameLoop& loop, Display& display,
                          Engine::IInputListener& gameInput) {
    _game = &game;
    Di::Container& scene = game.SceneContainer();
    // Without a theme list the count stays 0, and SelectTheme then has no upper bound to apply.
    if (auto themes = scene.TryResolve<Theme::ThemeList>())
        _themeCount = static_cast<int>(themes->size());

    _subscriptions.Add(game.ApplicationContainer().Resolve<Common::User::IUserLoggedStream>()->Subscribe(
        [this](const std::shared_ptr<Common::User::User>&) {
            // The first login fixes the frame; a later one does not move it.
            if (!_loginFrame)
                _loginFrame = Engine::Time::FrameCount();
        }));
    _subscriptions.Add(
        scene.Resolve<ILevelProgressStream>()->Subscribe([this](const LevelProgressData& data) {
            _readouts.levelIndex = data.levelStartData.LevelIndex();
            _readouts.latticeType = Common::LevelDesign::ToString(data.levelStartData.LatticeType());
            _readouts.currentPlatform = data.currentPlatform;
            _readouts.nbPlatform = data.nbPlatform;
        }));
    _subscriptions.Add(scene.Resolve<IArcadeScoreStream>()->Subscribe([this](const ScoreData& score) {
        _readouts.score = score.Current();
        _readouts.best = score.Best();
    }));
    if (auto theme = scene.TryResolve<Theme::IThemeChangedStream>())
        _subscriptions.Add(theme->Subscribe([this](const Theme::ThemePtr& current) {
            // A null theme clears the name, and the overlay then leaves its theme line out.
            _readouts.theme = current ? current->name : std::string();
        }));

    _inputHook = loop.AddHook(Engine::FramePhase::Input, [this] { OnInput(); });

    if (display.Windowed()) {
        auto overlay = DebugOverlay::Create(*this);
        if (!overlay) {
            // Readouts, commands and the start level keep working without the panel, and the
            // display keeps the listener it already had.
            Engine::Log::ErrorFormat("debug console: no overlay ({0})", overlay.Error());
            return;
        }
        _overlay = std::move(overlay).Value();
        // The filter's callbacks hold this plain pointer, so Detach destroys the filter before the
        // overlay.
        DebugOverlay* shown = _overlay.get();
        _filter = std::make_unique<DebugInputFilter>(
            gameInput, [shown](glm::vec2 position) { return shown->CapturesPointer(position); },
            [shown] { return shown->CapturesKeyboard(); });
        display.SetOverlay(shown);
        display.SetInputListener(_filter.get());
    }
}

void DebugConsole::Detach(Engine::FrameLoop& loop, Display& display) {
    loop.RemoveHook(_inputHook);
    if (_overlay) {
        display.SetOverlay(nullptr);
        display.SetInputListener(nullptr);
    }
    _subscriptions.Dispose();
    _filter.reset();
    _overlay.reset();
    _game = nullptr;
}

void DebugConsole::OnInput() {
    // The level asked for on the command line waits for a frame after the login, so that it
    // follows the level the login itself starts rather than racing it.
    if (_startLevel && _loginFrame && Engine::Time::FrameCount() > *_loginFrame) {
        // With a login in frame 120 this runs in frame 121; the reset makes it happen once.
        ChangeLevel(*_startLevel);
        _startLevel.reset();
    }
}

void DebugConsole::ChangeLevel(int targetLevel) {
    const int level = std::max(targetLevel, 0);
    Engine::Log::InfoFormat("debug console: level {0}", level);
    _levelOptions->SetTargetLevel(level);
}

void DebugConsole::SelectTheme(int targetTheme) {
    // With 5 themes, 9 becomes 4 and -2 becomes 0; with a count of 0, 9 passes unchanged.
    const int theme =
        _themeCount > 0 ? std::clamp(targetTheme, 0, _themeCount - 1) : std::max(targetTheme, 0);
    Engine::Log::InfoFormat("debug console: theme {0}", theme);
    _themeOptions->SelectTheme(theme);
}

const DebugReadouts& DebugConsole::Readouts() {
    // The ball count is polled on each call; after Detach the last value stays.
    if (_game != nullptr)
        _readouts.ballsLeft = _game->Game().Spawner().NbBalls();
    return _readouts;
}

}  // namespace Varnel
