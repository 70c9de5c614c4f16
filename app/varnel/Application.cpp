#include "app/varnel/Application.h"

#include "app/common/ContentLocation.h"
#include "app/common/Version.h"
#include "app/varnel/AnalyticsRecorder.h"
#include "app/varnel/AutoPlayer.h"
#ifdef VARNEL_DEBUG_CONSOLE
#include "app/varnel/DebugConsole.h"
#endif
#include "app/varnel/Display.h"
#include "app/varnel/GameEvents.h"
#include "app/varnel/InputRouter.h"
#include "app/varnel/Playtest.h"
#include "app/varnel/ResidentMemory.h"
#include "app/varnel/ScriptRunner.h"
#include "app/varnel/StartupClock.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/sdl/SdlMixerAudioDevice.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/CrashHandler.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/HttpFetch.h"
#include "engine/platform/InstallKey.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/SodiumObscuredStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "engine/platform/desktop/DesktopShareSheet.h"
#include "engine/platform/desktop/DesktopUrlOpener.h"
#include "engine/platform/desktop/SdlHaptics.h"
#include "engine/render/backend/SampleScene.h"
#include "engine/ui/EventSystem.h"
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"
#include "framework/Advertising/GDPR.h"
#include "framework/Analytics/StartupAnalyticsEventsController.h"
#include "framework/Common/Config/ApplicationConfigLoader.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/User/UserData.h"
#include "framework/Firebase/Analytics/FirebaseAnalytics.h"
#include "framework/Firebase/Analytics/FirebaseBridgeBuilder.h"
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfigBridgeBuilder.h"
#include "framework/Notifications/Desktop/DesktopLocalNotificationPlugin.h"
#include "framework/Notifications/Desktop/NotifySendNotifier.h"
#include "framework/Notifications/NotificationService.h"
#include "game/Scene/LoadGame.h"
#include "game/Scene/LoadingScene.h"
#include "game/Scene/LoadingServices.h"
#include "game/Scene/VarnelGame.h"
#include "rx/FrameScheduler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

namespace Varnel {
namespace {

// Written by the signal handler and polled by an Input hook in the frame loop. The handler does
// nothing but this store, because very little else is allowed inside a signal handler.
std::atomic<bool> g_quitSignal{false};

extern "C" void OnQuitSignal(int);
extern "C" void OnQuitSignal(int) {
    g_quitSignal.store(true);
}

std::uint64_t SystemSeed() {
    std::random_device device;
    // The first draw fills the upper 32 bits and the second the lower: draws of 1 and 2 give
    // 0x100000002.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

bool IsHttpUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// While standard output carries a script's events or a bot's summary, information lines go to
// standard error, so that what is read there stays JSON.
class InformationToStderr {
public:
    // The console level is raised first so that information lines no longer reach the console; the
    // sink then prints just that level, and warnings and errors keep their usual way out.
    InformationToStderr() {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
        _sink = Engine::Log::AddSink([](Engine::LogLevel level, std::string_view text) {
            if (level == Engine::LogLevel::Information)
                std::cerr << "[info] " << text << '\n';
        });
    }
    ~InformationToStderr() {
        Engine::Log::RemoveSink(_sink);
        // Sets a fixed level, not a remembered one, so this object belongs only in runs that show
        // information lines, as Run ensures by testing debug.
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Information);
    }
    InformationToStderr(const InformationToStderr&) = delete;
    InformationToStderr& operator=(const InformationToStderr&) = delete;

private:
    int _sink = 0;
};

// The loading screen of a run without one: no intro and no consent panel. Scripted and bot runs
// stand in for a player who has answered already; nothing is asked or stored for them.
class NoLoadingScreen : public ILoadingScreen {
public:
    void SetInputEnabled(bool) override {}
    bool PlayIntro() override { return false; }
    bool IntroPlaying() const override { return false; }
    bool HasConsentAnimation() const override { return false; }
    void PlayConsent() override {}
    bool ConsentPlaying() const override { return false; }
    std::optional<ConsentAnswer> TakeConsentAnswer() override { return std::nullopt; }
    void HideConsent() override {}
    Engine::UI::Image* Progression() override { return nullptr; }
};

// The window's presses while the loading screen shows go to its interface only.
class LoadingInput : public Engine::IInputListener {
public:
    void OnPointerEvent(const Engine::PointerEvent& event) override {
        switch (event.phase) {
            case Engine::PointerPhase::Down:
                _events.PointerDown(event.pointerId, event.position);
                break;
            case Engine::PointerPhase::Move:
                _events.PointerMove(event.pointerId, event.position);
                break;
            case Engine::PointerPhase::Up:
                _events.PointerUp(event.pointerId, event.position);
                break;
            case Engine::PointerPhase::Cancel:
                _events.PointerCancel(event.pointerId);
                break;
        }
    }
    void OnBackKey() override {}

private:
    Engine::UI::EventSystem _events;
};

// s of a loading frame the game's construction may take: about half a frame at 60 frames a
// second, leaving the rest to the loading screen's own drawing.
constexpr double LoadingStageBudget = 0.008;

// A scripted run in a window draws one frame in this many (and every frame a picture waits for).
constexpr int ScriptDrawInterval = 4;

// A bot run that cannot finish (a level that never ends) stops after this much game time per level.
constexpr double MaxSecondsPerLevel = 600.0;

// One run of the process, stage by stage. Each stage that can refuse the start returns the exit
// code to stop with, or nullopt to go on. The members are declared in the order the stages make
// them, so that they go in the reverse order when the run ends.
class ApplicationRun {
public:
    explicit ApplicationRun(AppOptions& options) : _options(options) {}
    ApplicationRun(const ApplicationRun&) = delete;
    ApplicationRun& operator=(const ApplicationRun&) = delete;

    std::optional<int> OpenStorage();
    std::optional<int> LoadScript();
    std::optional<int> OpenDisplay();
    void OpenAudio();
    void SeedRun();
    void ChooseClock();
    std::optional<int> ComposeScene();
    // A window's run shows the loading screen first; false when the run was closed meanwhile or
    // the game could not be built.
    bool RunLoading(LoadingStepRunner* steps);
    void StartLoop();
    int Play();
    void StopLoop();
    // --platform: the playtest of one platform instead of the game.
    int RunPlaytest();
    int ExitCode(int played) const { return played != 0 ? played : _display->ExitCode(); }

private:
    bool PlaysGame() const { return !_options.sampleScene; }
    // A window's run on the real clock, the one a player starts: its start-up figures are logged.
    bool MeasuresStartup() const { return _loading && _display->Windowed() && !_fixedClock; }
    // --answer-consent: presses the named answer once the question takes input.
    void AnswerConsentWhenAsked();
    // The start-up figure of the home screen, and the --quit-when-interactive stop, once it takes input.
    void WatchHomeInteractive();
    std::optional<int> OpenServices(const std::filesystem::path& dataDirectory);
    std::optional<int> OpenAdNetwork(const std::filesystem::path& contentDirectory);
    void AdTrace(const Ads::Simulation::AdTrace& trace);
    void AttachAdEvents(GameEvents* events);
    AdHook ScriptAds();
    // The next stage of the game's construction; the game and its input once the last has run.
    bool RunGameStage();
    LoadGameSettings LoadingSettings(const Common::ApplicationConfig& config);
    int PlayBot();
    int PlayScript(std::size_t firstStep);
    ScreenshotHook Screenshots();

    AppOptions& _options;
    std::unique_ptr<Engine::InstanceLock> _lock;
    std::shared_ptr<Engine::IPreferencesStore> _preferences;  // flushed when the run ends
    std::optional<Script> _script;
    std::unique_ptr<Display> _display;
    // The sound card's device while the run has a window; back to the silent one before the
    // display (and SDL) goes.
    struct AudioOutput {
        AudioOutput() = default;
        AudioOutput(const AudioOutput&) = delete;
        AudioOutput& operator=(const AudioOutput&) = delete;
        ~AudioOutput() {
            if (open)
                Engine::AudioDevice::Install(nullptr);
        }
        bool open = false;
    } _audio;
    std::uint64_t _seed = 0;
    std::unique_ptr<Engine::IFrameClock> _clock;
    bool _fixedClock = false;
    Engine::FrameLoopSettings _loopSettings;
    std::shared_ptr<Ads::Simulation::SimulatedAdNetwork> _adNetwork;
    GameEvents* _adEvents = nullptr;                 // where the ad trace goes once a run writes events
    std::vector<Ads::Simulation::AdTrace> _adEarly;  // the trace before that (the composition's calls)
    Common::ApplicationConfig _applicationConfig;
    DesktopAttribution _attribution;
    std::unique_ptr<LoadingScene> _loading;
    NoLoadingScreen _noLoadingScreen;
    std::unique_ptr<LoadGame> _loadGame;
    StartupFigures _startup;
    bool _consentAnswered = false;
    VarnelGameSettings _gameSettings;
    std::unique_ptr<VarnelGame::Construction> _construction;
    std::vector<nlohmann::ordered_json> _loadingLines;  // a script's lines from the loading screen
    LoadingInput _loadingInput;
    std::unique_ptr<VarnelGame> _game;
    std::shared_ptr<AnalyticsRecorder> _analytics;
    std::unique_ptr<Engine::Scene> _sampleScene;
#ifdef VARNEL_DEBUG_CONSOLE
    std::unique_ptr<DebugConsole> _console;
#endif
    Engine::Scene* _scene = nullptr;
    std::unique_ptr<InputRouter> _input;
    std::unique_ptr<Engine::FrameLoop> _loop;
    void (*_previousInt)(int) = nullptr;
    void (*_previousTerm)(int) = nullptr;
    bool _closedByDesktop = false;  // the window's close or the desktop's quit ended the run
};

// One install's preferences, used by one process at a time; the remote configuration's address.
std::optional<int> ApplicationRun::OpenStorage() {
    if (!PlaysGame())
        return std::nullopt;
    Engine::DataPath dataPath = Engine::DataPath::Create(_options.dataDir ? *_options.dataDir : "");
    if (!dataPath.IsReady()) {
        Engine::Log::Error(dataPath.Error());
        return ExitRefused;
    }
    _lock = std::make_unique<Engine::InstanceLock>(dataPath.PersistentDataPath());
    const auto acquired = _lock->TryAcquire();
    if (!acquired.acquired) {
        Engine::Log::Error(acquired.message);
        return ExitRefused;
    }
    _preferences = std::make_shared<Engine::SqlitePreferencesStore>(
        dataPath.File(Engine::SqlitePreferencesStore::FileName));
    Common::PlayerPrefsStream::GetInstance().SetStore(_preferences);
    Common::DataStorage::SetSavingLocation(dataPath.PersistentDataPath());
    // The schedule file of the local notifications; in a window, those falling due are shown too.
    Notifications::NotificationService::SetPlugin(
        std::make_shared<Notifications::Desktop::DesktopLocalNotificationPlugin>(
            dataPath.File(Notifications::Desktop::ScheduleFile::FileName), nullptr,
            _options.headless ? nullptr : std::make_shared<Notifications::Desktop::NotifySendNotifier>()));
    Common::DataStorage::SetObscuredStore(std::make_shared<Engine::SodiumObscuredStore>(
        dataPath.File(Engine::SodiumObscuredStore::FileName), dataPath.File(Engine::InstallKey::FileName)));
    // Playing on would overwrite what a newer game saved.
    if (auto readable = Common::User::UserData::CheckStoredVersion(); !readable) {
        Engine::Log::Error(readable.Error());
        return ExitRefused;
    }
    if (_options.remoteConfig) {
        // Only a web address is fetched: anything else could name a local file or command.
        if (!IsHttpUrl(*_options.remoteConfig)) {
            Engine::Log::ErrorFormat("--remote-config: not an http or https address: {0}",
                                     Engine::HttpFetch::Redact(*_options.remoteConfig));
            return ExitBadArguments;
        }
        Firebase::RemoteConfig::FirebaseRemoteConfigBridgeBuilder::SetFetchUrl(*_options.remoteConfig);
        Firebase::RemoteConfig::FirebaseRemoteConfigBridgeBuilder::SetCacheDirectory(
            dataPath.PersistentDataPath());
    }
    if (auto refused = OpenServices(dataPath.PersistentDataPath()))
        return refused;
    return std::nullopt;
}

// The crash handler always; the analytics service when asked for.
std::optional<int> ApplicationRun::OpenServices(const std::filesystem::path& dataDirectory) {
    for (const auto& report : Engine::CrashHandler::Reports(dataDirectory))
        Engine::Log::WarningFormat("A crash report of an earlier run is waiting: {0}", report.string());
    Engine::CrashHandler::Install(dataDirectory);
    if (!_options.analyticsUrl && !_options.analyticsLog)
        return std::nullopt;
    Firebase::Analytics::AnalyticsServiceSettings service;
    service.directory = dataDirectory;
    if (_options.analyticsUrl) {
        if (!IsHttpUrl(*_options.analyticsUrl)) {
            Engine::Log::ErrorFormat("--analytics-url: not an http or https address: {0}",
                                     Engine::HttpFetch::Redact(*_options.analyticsUrl));
            return ExitBadArguments;
        }
        service.uploadUrl = *_options.analyticsUrl;
    }
    Firebase::Analytics::FirebaseBridgeBuilder::UseService(std::move(service));
    Firebase::Analytics::FirebaseAnalytics::ResetInstance();
    return std::nullopt;
}

// A script chooses its own screen and seed.
std::optional<int> ApplicationRun::LoadScript() {
    if (!_options.script)
        return std::nullopt;
    auto loaded =
        Script::FromFile(*_options.script, _options.headless ? ScriptHost::Headless : ScriptHost::Window);
    if (!loaded) {
        Engine::Log::Error(loaded.Error());
        return ScriptBadStep;
    }
    _script = loaded.Value();
    if (_script->screenWidth) {
        _options.screenWidth = *_script->screenWidth;
        _options.screenHeight = *_script->screenHeight;
    }
    if (_script->seed)
        _options.seed = _script->seed;
    return std::nullopt;
}

std::optional<int> ApplicationRun::OpenDisplay() {
    auto display = Display::Open(_options);
    if (!display) {
        Engine::Log::Error(display.Error());
        return ExitRefused;
    }
    _display = std::move(display.Value());
    return std::nullopt;
}

// A game in a window plays through the sound card; without one (or headless: never asked) the
// silent device keeps the books, and the game plays the same.
void ApplicationRun::OpenAudio() {
    if (!PlaysGame() || !_display->Windowed())
        return;
    Engine::AudioDevice::Install(Engine::CreateDefaultAudioDevice(false));
    _audio.open = true;
}

// The shared generator, the game clock and the frame scheduler start from scratch.
void ApplicationRun::SeedRun() {
    _seed = _options.seed ? *_options.seed : SystemSeed();
    Engine::Random::Shared().Seed(_seed);
    Engine::Time::Reset();
    Rx::FrameScheduler::Instance().Reset();
}

// Counted, bot and scripted runs are as fast as the machine allows on a fixed clock; an
// open-ended one keeps real time, one frame per frame time.
void ApplicationRun::ChooseClock() {
    const bool fixedClock = _options.frames || _options.autoplay || _options.script;
    _fixedClock = fixedClock;
    if (fixedClock) {
        _clock = std::make_unique<Engine::FixedStepFrameClock>(_options.frameTime);
        // Every fixed frame is exactly one frame time; none of them is a hitch to clamp.
        _loopSettings.maxDeltaTime = std::max(_loopSettings.maxDeltaTime, _options.frameTime);
    } else {
        _clock = std::make_unique<Engine::SystemFrameClock>();
        _loopSettings.minFrameTime = _options.frameTime;
    }
}

// The game with its input (and, with --debug, its console), or the renderer's sample scene.
std::optional<int> ApplicationRun::ComposeScene() {
    if (!PlaysGame()) {
        _sampleScene = std::make_unique<Engine::Scene>("Sample");
        Engine::BuildSampleScene(*_sampleScene);
        _scene = _sampleScene.get();
        return std::nullopt;
    }
    auto content = FindContentDirectory(ProcessContentSearch(_options.contentDir));
    if (!content) {
        Engine::Log::Error(content.Error());
        return ExitRefused;
    }
    if (auto refused = OpenAdNetwork(content.Value()))
        return refused;
    VarnelGameSettings gameSettings;
    gameSettings.contentDirectory = content.Value();
    gameSettings.adNetwork = _adNetwork;
    gameSettings.editorRewarded = _options.ads == "editor";
    gameSettings.fast = _options.fast;
    if (!_options.headless) {
        gameSettings.urlOpener = std::make_shared<Engine::DesktopUrlOpener>();
        gameSettings.shareSheet = std::make_shared<Engine::DesktopShareSheet>();
        gameSettings.haptics = std::make_shared<Engine::SdlHaptics>();
    }
#ifdef VARNEL_DEBUG_CONSOLE
    if (_options.debug) {
        _console = std::make_unique<DebugConsole>(_options.debugLevel);
        gameSettings.levelDebug = _console->LevelOptions();
        gameSettings.themeDebug = _console->ThemeOptions();
    }
#endif
    Analytics::StartupAnalyticsEventsController::SetAppVersion(std::string(ProjectVersion()));
    // The login while the game is composed is sent to analytics too: listen before.
    if (_options.script)
        _analytics = std::make_shared<AnalyticsRecorder>();
    // Defaults when the file does not load: the game's own load refuses it with its error.
    if (auto config = Common::ApplicationConfigLoader::Load(content.Value()))
        _applicationConfig = config.Value();
    _gameSettings = gameSettings;
    // A window's run on the real clock shows the loading screen and asks for consent, as does a
    // script that asks to answer it; any other run is loaded before its first frame.
    if ((_display->Windowed() && !_fixedClock) || (_script && _script->askConsent)) {
        _loading = LoadingScene::Create(content.Value());
        _loadGame = std::make_unique<LoadGame>(*_loading, LoadingSettings(_applicationConfig));
        _scene = &_loading->Scene();
        _display->SetInputListener(&_loadingInput);
        return std::nullopt;
    }
    LoadGame load(_noLoadingScreen, LoadingSettings(_applicationConfig));
    load.StepWhileImmediate();
    if (!_game)
        return ExitRefused;
    return std::nullopt;
}

LoadGameSettings ApplicationRun::LoadingSettings(const Common::ApplicationConfig& config) {
    LoadGameSettings settings;
    settings.applicationConfig = &config;
    // A fixed clock keeps its frame time: only a run in real time is paced.
    settings.requestFrameRate = [this](int fps) {
        if (_fixedClock || fps <= 0)
            return;
        _loopSettings.minFrameTime = 1.0 / fps;
        if (_loop)
            _loop->SetSettings(_loopSettings);
    };
    settings.startAttribution = [this, &config] { _attribution.Start(config); };
    settings.shouldAskConsent = [] { return Common::GDPR::ShouldShow(); };
    settings.setAccepted = [](bool accepted, bool closed) { Common::GDPR::SetAccepted(accepted, closed); };
    settings.askForNotification = [] { Notifications::NotificationService::AskForNotification(); };
    // A script that answers the consent panel reads how the loading went.
    if (_script && _script->askConsent) {
        settings.progressChanged = [this](std::size_t stagesRun, float progress) {
            const std::string_view stage =
                _construction ? _construction->StageName(stagesRun - 1) : "navigation";
            _loadingLines.push_back(GameEvents::LoadingProgressLine(stage, progress));
        };
        settings.consentAnswered = [this](ConsentAnswer answer, bool closed) {
            _loadingLines.push_back(GameEvents::ConsentLine(ToString(answer), closed));
        };
    }
    // The game scene, one of its stages a frame behind the progress bar; on the real clock, as
    // many as fit in part of a frame, so the bar fills in a few frames rather than one per stage.
    if (!_fixedClock) {
        settings.stageBudget = LoadingStageBudget;
        settings.now = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    _construction = std::make_unique<VarnelGame::Construction>(_gameSettings);
    for (std::size_t i = 0; i < _construction->StageCount(); ++i)
        settings.stages.push_back([this] { return RunGameStage(); });
    return settings;
}

bool ApplicationRun::RunGameStage() {
    if (!_construction->RunNext())
        return false;  // the refused content is logged, once, by its loading
    if (!_construction->Finished())
        return true;
    _game = _construction->Take();
    _construction.reset();
    _adNetwork = _game->AdNetwork();
    _input = std::make_unique<InputRouter>(*_game);
    if (!_loading) {
        _scene = &_game->Scene();
        _display->SetInputListener(_input.get());
    }
    return true;
}

// Runs the loading scene's frames until the game is built, then puts the game scene in its place.
// A script's first steps play on the loading screen meanwhile.
bool ApplicationRun::RunLoading(LoadingStepRunner* steps) {
    if (!_loadGame)
        return true;
    Engine::FrameLoop& loop = *_loop;
    bool stepFailed = false;
    const int input = loop.AddHook(Engine::FramePhase::Input, [steps, &loop, &stepFailed] {
        if (steps != nullptr && !steps->Frame()) {
            stepFailed = true;
            loop.RequestQuit();
        }
    });
    const int step = loop.AddHook(Engine::FramePhase::Update, [this, &loop] {
        AnswerConsentWhenAsked();
        _loadGame->Step();
        if (_loadGame->Finished())
            loop.RequestQuit();
    });
    // The render hook has presented the frame by the end of it.
    const int presented = loop.AddHook(Engine::FramePhase::EndOfFrame, [this] {
        if (MeasuresStartup())
            _startup.FirstFramePresented();
    });
    loop.RunUntilQuit();
    loop.RemoveHook(presented);
    loop.RemoveHook(step);
    loop.RemoveHook(input);
    const bool loaded = !stepFailed && _loadGame->CurrentPhase() == LoadGame::Phase::Done && _game;
    if (!loaded)
        return false;
    loop.ClearQuitRequest();
    _display->SetInputListener(nullptr);
    _display->Detach(loop);
    loop.RemoveScene(*_scene);
    _loading->Hide();
    _scene = &_game->Scene();
    loop.AddScene(*_scene);
    _display->Attach(loop, *_scene);
    _display->SetInputListener(_input.get());
#ifdef VARNEL_DEBUG_CONSOLE
    if (_console)
        _console->Attach(*_game, loop, *_display, *_input);
#endif
    WatchHomeInteractive();
    return true;
}

void ApplicationRun::AnswerConsentWhenAsked() {
    if (!_options.answerConsent || _consentAnswered || !_loading)
        return;
    for (const auto& [name, answer] : LoadingScene::ConsentButtons())
        if (*_options.answerConsent == ToString(answer))
            _consentAnswered = _loading->Press(name);
}

void ApplicationRun::WatchHomeInteractive() {
    if (!MeasuresStartup())
        return;
    Engine::FrameLoop& loop = *_loop;
    auto hook = std::make_shared<int>(0);
    *hook = loop.AddHook(Engine::FramePhase::EndOfFrame, [this, &loop, hook] {
        if (!_game || !_game->HomeInteractive())
            return;
        _startup.HomeInteractive();
        loop.RemoveHook(*hook);
        if (_options.quitWhenInteractive)
            QuitGame("Desktop", [&loop] { loop.RequestQuit(); }).Quit();
    });
}

// The frame loop drives the scene and the display; SIGINT and SIGTERM ask it to quit; timers,
// delays and per-frame streams run after the scene's own Update and LateUpdate.
void ApplicationRun::StartLoop() {
    _loop = std::make_unique<Engine::FrameLoop>(*_clock, _loopSettings);
    _loop->AddScene(*_scene);
    // A script in a window plays on the fixed clock as fast as the machine allows: drawing every
    // frame would only slow it. Its pictures are drawn from the very frame they ask for.
    if (_script)
        _display->SetDrawInterval(ScriptDrawInterval);
    _display->Attach(*_loop, *_scene);
    // The desktop allows quitting: the window's close button quits as the quit button would.
    _display->SetCloseAction([this, loop = _loop.get()] {
        _closedByDesktop = true;
        QuitGame("Desktop", [loop] { loop->RequestQuit(); }).Quit();
    });
#ifdef VARNEL_DEBUG_CONSOLE
    if (_console && _game)
        _console->Attach(*_game, *_loop, *_display, *_input);
#endif

    g_quitSignal.store(false);
    _previousInt = std::signal(SIGINT, OnQuitSignal);
    _previousTerm = std::signal(SIGTERM, OnQuitSignal);
    _loop->AddHook(Engine::FramePhase::Input, [loop = _loop.get()] {
        if (g_quitSignal.load())
            loop->RequestQuit();
    });

    // The ad network's events due by this frame are posted before the dispatcher drains.
    if (_adNetwork)
        _loop->AddHook(Engine::FramePhase::Dispatch,
                       [network = _adNetwork.get()] { network->Tick(Engine::Time::RealtimeSinceStartup()); });
    _loop->AddHook(Engine::FramePhase::Update, [] { Rx::FrameScheduler::Instance().RunUpdate(); });
    _loop->AddHook(Engine::FramePhase::LateUpdate, [] { Rx::FrameScheduler::Instance().RunLateUpdate(); });
}

// Runs the loop in the mode the options ask for; the exit code of the run itself.
int ApplicationRun::Play() {
    std::optional<LoadingStepRunner> loadingSteps;
    if (_loadGame && _script && _script->askConsent) {
        LoadingHook hook;
        hook.press = [this](const std::string& element) { return _loading->Press(element); };
        loadingSteps.emplace(*_script, std::move(hook), Screenshots());
    }
    if (!RunLoading(loadingSteps ? &*loadingSteps : nullptr)) {
        if (loadingSteps && loadingSteps->ExitCode() != ScriptOk)
            return loadingSteps->ExitCode();
        return _loadGame->Failed() ? ExitRefused : 0;
    }
    if (_game && _options.autoplay)
        return PlayBot();
    if (_game && _options.script)
        return PlayScript(loadingSteps ? loadingSteps->NextStep() : 0);
    if (_options.frames)
        _loop->RunFrames(*_options.frames);
    else
        _loop->RunUntilQuit();
    return 0;
}

// The bot plays its levels, then the summary goes to standard output.
int ApplicationRun::PlayBot() {
    int exitCode = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    GameEvents events(*_game, {});
    AttachAdEvents(&events);
    AutoPlayerSettings botSettings;
    botSettings.seed = _seed;
    AutoPlayerAds botAds;
    if (Ads::Simulation::SimulatedAdNetwork* network = _adNetwork.get()) {
        botAds.rewardedPending = [network] {
            const auto pending = network->Pending();
            return pending && pending->format == Ads::Simulation::AdFormat::Rewarded;
        };
        botAds.answerRewarded = [network](bool watched) {
            network->Answer(watched ? Ads::Simulation::AdAnswer::Complete : Ads::Simulation::AdAnswer::Close);
        };
    }
    AutoPlayer bot(*_game, botSettings, std::move(botAds));
    const int levels = *_options.autoplay;
    const double limit = MaxSecondsPerLevel * levels;
    Engine::FrameLoop& loop = *_loop;
    std::int64_t rssStartKb = 0;
    const int hook = loop.AddHook(Engine::FramePhase::Input, [&] {
        if (rssStartKb == 0 && events.LevelsEnded() >= WarmUpLevels(levels))
            rssStartKb = ResidentMemoryKb();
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
    loop.RemoveHook(hook);
    AttachAdEvents(nullptr);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const auto& totals = events.Current();
    nlohmann::ordered_json summary{
        {"levels", events.LevelsEnded()},
        {"won", totals.won},
        {"lost", totals.lost},
        {"continues", totals.continues},
        {"platforms", totals.platforms},
        {"strikes", _game->Strikes()},
        {"score", totals.score},
        {"best", totals.best},
        {"credits", _game->Credits()},
        {"interstitials", totals.interstitials},
        {"rewarded_watched", totals.rewardedWatched},
        {"credits_from_videos", totals.creditsFromVideos},
        {"simulated_seconds", std::round(Engine::Time::GameTime() * 1000.0) / 1000.0},
        {"wall_seconds", std::round(wall * 1000.0) / 1000.0},
        {"rss_start_kb", rssStartKb},
        {"rss_end_kb", ResidentMemoryKb()}};
    std::cout << summary.dump() << std::endl;
    return exitCode;
}

ScreenshotHook ApplicationRun::Screenshots() {
    Display* shown = _display.get();
    ScreenshotHook screenshot;
    if (shown->Windowed()) {
        screenshot.request = [shown](std::string path) { shown->RequestScreenshot(std::move(path)); };
        screenshot.pending = [shown] { return shown->ScreenshotPending(); };
    }
    return screenshot;
}

int ApplicationRun::PlayScript(std::size_t firstStep) {
    ScriptStart start;
    start.firstStep = firstStep;
    start.lines = std::move(_loadingLines);
    return RunScript(*_game, *_input, *_loop, *_script, _options.events ? *_options.events : "-",
                     Screenshots(), std::move(_analytics), ScriptAds(), std::move(start));
}

// The simulated ad network of the --ads profile: stepped on a fixed clock, in real time otherwise;
// headless, a show nobody answers ends by itself. A profile that does not load refuses the start.
std::optional<int> ApplicationRun::OpenAdNetwork(const std::filesystem::path& contentDirectory) {
    // Content without an ads folder is left to the game, which refuses it for what it lacks.
    if (!std::filesystem::is_directory(contentDirectory / "ads"))
        return std::nullopt;
    const std::string path = (contentDirectory / "ads" / (_options.ads + ".json")).string();
    auto profile = Ads::Simulation::LoadAdProfile(path);
    if (!profile) {
        Engine::Log::ErrorFormat("--ads: no such ad profile \"{0}\": {1}", _options.ads, profile.Error());
        return ExitBadArguments;
    }
    using Network = Ads::Simulation::SimulatedAdNetwork;
    _adNetwork = std::make_shared<Network>(profile.Value(), _seed,
                                           _fixedClock ? Network::Clock::Stepped : Network::Clock::RealTime);
    _adNetwork->SetAutoAnswer(_options.headless);
    _adNetwork->SetTrace([this](const Ads::Simulation::AdTrace& trace) { AdTrace(trace); });
    return std::nullopt;
}

void ApplicationRun::AdTrace(const Ads::Simulation::AdTrace& trace) {
    if (_adEvents == nullptr) {
        _adEarly.push_back(trace);
        return;
    }
    const std::string format = Ads::Simulation::ToString(trace.format);
    if (trace.kind == "call") {
        _adEvents->AdCall(trace.operation, format);
        return;
    }
    const bool interstitialShown =
        trace.format == Ads::Simulation::AdFormat::Interstitial && trace.event == "shown";
    _adEvents->AdEvent(format, trace.event, trace.code, interstitialShown);
}

// The trace heard before the run's events existed comes first, in order.
void ApplicationRun::AttachAdEvents(GameEvents* events) {
    _adEvents = events;
    if (events == nullptr)
        return;
    std::vector<Ads::Simulation::AdTrace> early;
    early.swap(_adEarly);
    for (const auto& trace : early)
        AdTrace(trace);
}

// {"ad": ...} steps answer the network's pending show.
AdHook ApplicationRun::ScriptAds() {
    AdHook hook;
    hook.events = [this](GameEvents* events) { AttachAdEvents(events); };
    if (Ads::Simulation::SimulatedAdNetwork* network = _adNetwork.get())
        hook.answer = [network](const std::string& answer) {
            using Ads::Simulation::AdAnswer;
            if (!network->Pending())
                return false;
            const AdAnswer chosen = answer == "complete" ? AdAnswer::Complete
                                    : answer == "close"  ? AdAnswer::Close
                                    : answer == "error"  ? AdAnswer::Error
                                                         : AdAnswer::NoFill;
            return network->Answer(chosen);
        };
    return hook;
}

int ApplicationRun::RunPlaytest() {
    auto content = FindContentDirectory(ProcessContentSearch(_options.contentDir));
    if (!content) {
        Engine::Log::Error(content.Error());
        return ExitRefused;
    }
    PlaytestSettings settings;
    settings.contentDirectory = content.Value();
    settings.platform = *_options.platform;
    settings.watch = _options.watch;
    auto created = Playtest::Create(settings);
    if (!created) {
        Engine::Log::Error(created.Error());
        return ExitRefused;
    }
    Playtest& playtest = *created.Value();
    _loop = std::make_unique<Engine::FrameLoop>(*_clock, _loopSettings);
    Engine::FrameLoop& loop = *_loop;
    playtest.Attach(loop, [this, &loop](Engine::Scene& scene) {
        _display->Detach(loop);
        _display->Attach(loop, scene);
    });
    _display->Attach(loop, playtest.Scene());
    _display->SetInputListener(&playtest);
    g_quitSignal.store(false);
    _previousInt = std::signal(SIGINT, OnQuitSignal);
    _previousTerm = std::signal(SIGTERM, OnQuitSignal);
    loop.AddHook(Engine::FramePhase::Input, [&loop] {
        if (g_quitSignal.load())
            loop.RequestQuit();
    });
    loop.AddHook(Engine::FramePhase::Update, [] { Rx::FrameScheduler::Instance().RunUpdate(); });
    loop.AddHook(Engine::FramePhase::LateUpdate, [] { Rx::FrameScheduler::Instance().RunLateUpdate(); });
    if (_options.frames)
        loop.RunFrames(*_options.frames);
    else
        loop.RunUntilQuit();
    std::signal(SIGINT, _previousInt);
    std::signal(SIGTERM, _previousTerm);
    _display->SetInputListener(nullptr);
    _display->Detach(loop);
    playtest.Detach();
    return _display->ExitCode();
}

// Undoes StartLoop and ComposeScene: the signals as they were, the console and the display off
// the loop, then the input and the game.
void ApplicationRun::StopLoop() {
    std::signal(SIGINT, _previousInt);
    std::signal(SIGTERM, _previousTerm);
#ifdef VARNEL_DEBUG_CONSOLE
    if (_console && _game) {
        _console->Detach(*_loop, *_display);
        _console.reset();
    }
#endif
    _display->Detach(*_loop);
    _loop->RemoveScene(*_scene);
    _display->SetInputListener(nullptr);
    _input.reset();
    _game.reset();
    _loadGame.reset();
    _loading.reset();
    _adNetwork.reset();
    // What the run stored is on disk before the process goes.
    if (_preferences) {
        _preferences->Flush();
        Common::DataStorage::ObscuredStore().Flush();
    }
    if (_closedByDesktop)
        Engine::Log::Info(
            "Shut down on the desktop's close: disposables disposed newest first, stores flushed");
}

}  // namespace

Application::Application(AppOptions options) : _options(options) {}

int Application::Run() {
    if (!_options.debug)
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    std::optional<InformationToStderr> informationAside;
    const bool eventsOnStdout = _options.script && (!_options.events || *_options.events == "-");
    if (_options.debug && (eventsOnStdout || _options.autoplay))
        informationAside.emplace();

    ApplicationRun run(_options);
    if (_options.platform) {
        // A playtest keeps no preferences: it needs neither the data directory nor its lock.
        if (auto refused = run.OpenDisplay())
            return *refused;
        run.SeedRun();
        run.ChooseClock();
        return run.RunPlaytest();
    }
    if (auto refused = run.OpenStorage())
        return *refused;
    if (auto refused = run.LoadScript())
        return *refused;
    if (auto refused = run.OpenDisplay())
        return *refused;
    run.OpenAudio();
    run.SeedRun();
    run.ChooseClock();
    if (auto refused = run.ComposeScene())
        return *refused;
    run.StartLoop();
    const int played = run.Play();
    run.StopLoop();
    return run.ExitCode(played);
}

}  // namespace Varnel
