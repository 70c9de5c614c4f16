#include "app/varnel/Application.h"

#include "app/varnel/AnalyticsRecorder.h"
#include "app/varnel/AutoPlayer.h"
#if VARNEL_DEBUG_CONSOLE
#include "app/varnel/DebugConsole.h"
#endif
#include "app/varnel/Display.h"
#include "app/varnel/GameEvents.h"
#include "app/varnel/InputRouter.h"
#include "app/varnel/ScriptRunner.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/InstallKey.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/SodiumObscuredStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "engine/platform/desktop/DesktopShareSheet.h"
#include "engine/platform/desktop/DesktopUrlOpener.h"
#include "engine/render/backend/SampleScene.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfigBridgeBuilder.h"
#include "game/Scene/VarnelGame.h"
#include "rx/FrameScheduler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

namespace Varnel {
namespace {

std::atomic<bool> g_quitSignal{false};

extern "C" void OnQuitSignal(int) {
    g_quitSignal.store(true);
}

std::uint64_t SystemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

bool IsHttpUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// While standard output carries a script's events or a bot's summary, information lines go to
// standard error, so that what is read there stays JSON.
class InformationToStderr {
public:
    InformationToStderr() {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
        _sink = Engine::Log::AddSink([](Engine::LogLevel level, std::string_view text) {
            if (level == Engine::LogLevel::Information)
                std::cerr << "[info] " << text << '\n';
        });
    }
    ~InformationToStderr() {
        Engine::Log::RemoveSink(_sink);
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Information);
    }
    InformationToStderr(const InformationToStderr&) = delete;
    InformationToStderr& operator=(const InformationToStderr&) = delete;

private:
    int _sink = 0;
};

// A bot run that cannot finish (a level that never ends) stops after this much game time per level.
constexpr double MaxSecondsPerLevel = 600.0;

}  // namespace

Application::Application(AppOptions options) : _options(options) {}

int Application::Run() {
    if (!_options.debug)
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    std::optional<InformationToStderr> informationAside;
    const bool eventsOnStdout = _options.script && (!_options.events || *_options.events == "-");
    if (_options.debug && (eventsOnStdout || _options.autoplay))
        informationAside.emplace();
    const bool playsGame = !_options.sampleScene;

    // One install's preferences, used by one process at a time.
    std::unique_ptr<Engine::InstanceLock> lock;
    if (playsGame) {
        Engine::DataPath dataPath = Engine::DataPath::Create(_options.dataDir ? *_options.dataDir : "");
        if (!dataPath.IsReady()) {
            Engine::Log::Error(dataPath.Error());
            return 1;
        }
        lock = std::make_unique<Engine::InstanceLock>(dataPath.PersistentDataPath());
        const auto acquired = lock->TryAcquire();
        if (!acquired.acquired) {
            Engine::Log::Error(acquired.message);
            return 1;
        }
        Common::PlayerPrefsStream::GetInstance().SetStore(std::make_shared<Engine::SqlitePreferencesStore>(
            dataPath.File(Engine::SqlitePreferencesStore::FileName)));
        Common::DataStorage::SetSavingLocation(dataPath.PersistentDataPath());
        Common::DataStorage::SetObscuredStore(std::make_shared<Engine::SodiumObscuredStore>(
            dataPath.File(Engine::SodiumObscuredStore::FileName),
            dataPath.File(Engine::InstallKey::FileName)));
        if (_options.remoteConfig) {
            // Only a web address is fetched: anything else could name a local file or command.
            if (!IsHttpUrl(*_options.remoteConfig)) {
                Engine::Log::ErrorFormat("--remote-config: not an http or https address: {0}",
                                         *_options.remoteConfig);
                return 2;
            }
            Firebase::RemoteConfig::FirebaseRemoteConfigBridgeBuilder::SetFetchUrl(*_options.remoteConfig);
        }
    }

    // A script chooses its own screen and seed.
    std::optional<Script> script;
    if (_options.script) {
        auto loaded = Script::FromFile(*_options.script);
        if (!loaded) {
            Engine::Log::Error(loaded.Error());
            return ScriptBadStep;
        }
        script = loaded.Value();
        if (script->screenWidth) {
            _options.screenWidth = *script->screenWidth;
            _options.screenHeight = *script->screenHeight;
        }
        if (script->seed)
            _options.seed = script->seed;
    }

    auto display = Display::Open(_options);
    if (!display) {
        Engine::Log::Error(display.Error());
        return 1;
    }
    const std::uint64_t seed = _options.seed ? *_options.seed : SystemSeed();
    Engine::Random::Shared().Seed(seed);
    Engine::Time::Reset();
    Rx::FrameScheduler::Instance().Reset();

    // Counted, bot and scripted runs are as fast as the machine allows on a fixed clock; an
    // open-ended one keeps real time, one frame per frame time.
    const bool fixedClock = _options.frames || _options.autoplay || _options.script;
    std::unique_ptr<Engine::IFrameClock> clock;
    Engine::FrameLoopSettings settings;
    if (fixedClock) {
        clock = std::make_unique<Engine::FixedStepFrameClock>(_options.frameTime);
        // Every fixed frame is exactly one frame time; none of them is a hitch to clamp.
        settings.maxDeltaTime = std::max(settings.maxDeltaTime, _options.frameTime);
    } else {
        clock = std::make_unique<Engine::SystemFrameClock>();
        settings.minFrameTime = _options.frameTime;
    }

    std::unique_ptr<VarnelGame> game;
    std::shared_ptr<AnalyticsRecorder> analytics;
    std::unique_ptr<Engine::Scene> sampleScene;
#if VARNEL_DEBUG_CONSOLE
    std::unique_ptr<DebugConsole> console;
#endif
    if (playsGame) {
        VarnelGameSettings gameSettings;
        gameSettings.contentDirectory = _options.contentDir;
        gameSettings.fast = _options.fast;
        if (!_options.headless) {
            gameSettings.urlOpener = std::make_shared<Engine::DesktopUrlOpener>();
            gameSettings.shareSheet = std::make_shared<Engine::DesktopShareSheet>();
        }
#if VARNEL_DEBUG_CONSOLE
        if (_options.debug) {
            console = std::make_unique<DebugConsole>(_options.debugLevel);
            gameSettings.levelDebug = console->LevelOptions();
            gameSettings.themeDebug = console->ThemeOptions();
        }
#endif
        // The login while the game is composed is sent to analytics too: listen before.
        if (_options.script)
            analytics = std::make_shared<AnalyticsRecorder>();
        auto created = VarnelGame::Create(gameSettings);
        if (!created) {
            Engine::Log::Error(created.Error());
            return 1;
        }
        game = std::move(created.Value());
    } else {
        sampleScene = std::make_unique<Engine::Scene>("Sample");
        Engine::BuildSampleScene(*sampleScene);
    }
    Engine::Scene& scene = game ? game->Scene() : *sampleScene;
    std::unique_ptr<InputRouter> input;
    if (game) {
        input = std::make_unique<InputRouter>(*game);
        display.Value()->SetInputListener(input.get());
    }

    Engine::FrameLoop loop(*clock, settings);
    loop.AddScene(scene);
    display.Value()->Attach(loop, scene);
#if VARNEL_DEBUG_CONSOLE
    if (console)
        console->Attach(*game, loop, *display.Value(), *input);
#endif

    g_quitSignal.store(false);
    auto previousInt = std::signal(SIGINT, OnQuitSignal);
    auto previousTerm = std::signal(SIGTERM, OnQuitSignal);
    loop.AddHook(Engine::FramePhase::Input, [&loop] {
        if (g_quitSignal.load())
            loop.RequestQuit();
    });

    // Timers, delays and per-frame streams run after the scene's own Update and LateUpdate.
    loop.AddHook(Engine::FramePhase::Update, [] { Rx::FrameScheduler::Instance().RunUpdate(); });
    loop.AddHook(Engine::FramePhase::LateUpdate, [] { Rx::FrameScheduler::Instance().RunLateUpdate(); });

    int exitCode = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    if (game && _options.autoplay) {
        GameEvents events(*game, {});
        AutoPlayerSettings botSettings;
        botSettings.seed = seed;
        AutoPlayer bot(*game, botSettings);
        const int levels = *_options.autoplay;
        const double limit = MaxSecondsPerLevel * levels;
        loop.AddHook(Engine::FramePhase::Input, [&] {
            if (events.LevelsEnded() >= levels)
                loop.RequestQuit();
            else if (Engine::Time::GameTime() > limit) {
                Engine::Log::ErrorFormat("Autoplay: {0} levels not played within {1} s of game time", levels,
                                         limit);
                exitCode = 1;
                loop.RequestQuit();
            } else
                bot.Frame();
        });
        loop.RunUntilQuit();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const auto& totals = events.Current();
        nlohmann::ordered_json summary{
            {"levels", events.LevelsEnded()},
            {"won", totals.won},
            {"lost", totals.lost},
            {"continues", totals.continues},
            {"platforms", totals.platforms},
            {"strikes", game->Strikes()},
            {"score", totals.score},
            {"best", totals.best},
            {"credits", game->Credits()},
            {"simulated_seconds", std::round(Engine::Time::GameTime() * 1000.0) / 1000.0},
            {"wall_seconds", std::round(wall * 1000.0) / 1000.0}};
        std::cout << summary.dump() << std::endl;
    } else if (game && _options.script) {
        Display* shown = display.Value().get();
        ScreenshotHook screenshot;
        if (shown->Windowed()) {
            screenshot.request = [shown](std::string path) { shown->RequestScreenshot(std::move(path)); };
            screenshot.pending = [shown] { return shown->ScreenshotPending(); };
        }
        exitCode = RunScript(*game, *input, loop, *script, _options.events ? *_options.events : "-",
                             screenshot, std::move(analytics));
    } else if (_options.frames) {
        loop.RunFrames(*_options.frames);
    } else {
        loop.RunUntilQuit();
    }

    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
#if VARNEL_DEBUG_CONSOLE
    if (console) {
        console->Detach(loop, *display.Value());
        console.reset();
    }
#endif
    display.Value()->Detach(loop);
    loop.RemoveScene(scene);
    display.Value()->SetInputListener(nullptr);
    input.reset();
    game.reset();
    return exitCode != 0 ? exitCode : display.Value()->ExitCode();
}

}  // namespace Varnel
