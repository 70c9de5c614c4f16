#pragma once

#include "rx/CompositeDisposable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class LevelDebugOptions;
class VarnelGame;
namespace Engine {
class FrameLoop;
class IInputListener;
}  // namespace Engine
namespace Theme {
class ThemeDebugOptions;
}

namespace Varnel {

class DebugInputFilter;
class DebugOverlay;
class Display;

// What the debug console shows a designer about the level being played.
struct DebugReadouts {
    int levelIndex = -1;      ///< none yet: -1
    std::string latticeType;  ///< "normal", or "hard" for a level the console started
    int currentPlatform = 0;  ///< from 0; equals nbPlatform on the bonus platform
    int nbPlatform = 0;       ///< regular platforms of the level
    int ballsLeft = 0;        ///< balls the player still has on this level
    int score = 0;            ///< arcade score now
    int best = 0;             ///< best score
    std::string theme;        ///< name of the current colour theme
};

// The debug console of `--debug`: the level and theme options the game binds, the commands that
// drive them, and what the level looks like now. In a window it also draws its overlay (F1) and
// keeps the presses it takes from the game; headless it is the same minus the overlay, so a run
// can drive the options from the command line.
class DebugConsole {
public:
    // `startLevel`: a level the console starts on the first frame after the user's login.
    explicit DebugConsole(std::optional<int> startLevel = std::nullopt);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // Given to the game before it is created (VarnelGameSettings::levelDebug, ::themeDebug).
    const std::shared_ptr<LevelDebugOptions>& LevelOptions() const { return _levelOptions; }
    const std::shared_ptr<Theme::ThemeDebugOptions>& ThemeOptions() const { return _themeOptions; }

    // Follows the game's streams and hooks the loop; in a window, draws over the display and
    // stands between the display and `gameInput`. Detach before the game or the display ends.
    void Attach(VarnelGame& game, Engine::FrameLoop& loop, Display& display,
                Engine::IInputListener& gameInput);
    void Detach(Engine::FrameLoop& loop, Display& display);

    // Starts that level (0 or more; a negative one is level 0) on the game's next frame, as a
    // debug level that leaves the progression's bookkeeping alone when won.
    void ChangeLevel(int targetLevel);
    // Shows that theme (0 or more, and within the list once attached) on the game's next frame.
    void SelectTheme(int targetTheme);
    // Themes to pick from; 0 before Attach.
    int ThemeCount() const { return _themeCount; }

    const DebugReadouts& Readouts();

private:
    void OnInput();

    std::shared_ptr<LevelDebugOptions> _levelOptions;
    std::shared_ptr<Theme::ThemeDebugOptions> _themeOptions;
    std::optional<int> _startLevel;
    VarnelGame* _game = nullptr;
    DebugReadouts _readouts;
    int _themeCount = 0;
    std::optional<std::int64_t> _loginFrame;
    int _inputHook = 0;
    Rx::CompositeDisposable _subscriptions;
    std::unique_ptr<DebugOverlay> _overlay;
    std::unique_ptr<DebugInputFilter> _filter;
};

}  // namespace Varnel
