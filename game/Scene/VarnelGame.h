#pragma once

#include "engine/core/Result.h"
#include "game/Runtime/ClipAnimation.h"
#include "game/Scene/Ads/AdScreens.h"
#include "game/Scene/EconomyScene.h"
#include "game/Scene/ScriptableWallClock.h"
#include "game/Scene/ViewBuilder.h"
#include "game/Scene/ViewLayout.h"
#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Android {
class BackKeySource;
}
namespace Ads::Simulation {
class SimulatedAdNetwork;
}
namespace Common {
struct ApplicationConfig;
}
namespace Common::User {
class User;
}
namespace Di {
class Container;
}
namespace Engine {
class Animation;
class GameObject;
class IHaptics;
class IShareSheet;
class IUrlOpener;
class Scene;
}  // namespace Engine
namespace ViewManager {
class ViewManager;
}

namespace Theme {
class ThemeDebugOptions;
}

class ApplicationInstaller;
class ColorPropagationConfig;
class LevelDebugOptions;
class EventLauncherController;
class GameScene;
class GameUiQuery;
class LevelPools;
class NetworkAdPresentation;
class PhysicConfig;
class SoundScene;
struct ContentBundle;

struct VarnelGameSettings {
    std::filesystem::path contentDirectory = "content";  // authored data: levels, tuning, layout
    bool fast = false;                                   // fast-forward: a physics step takes half its time
    // The desktop's open-address and share services of a game with a window; none: the headless
    // ones, which only write to the log (tests, the bot and tools never start other programs).
    std::shared_ptr<Engine::IUrlOpener> urlOpener;
    std::shared_ptr<Engine::IShareSheet> shareSheet;
    // The window's vibration (a game controller's rumble); none: hits do not vibrate.
    std::shared_ptr<Engine::IHaptics> haptics;
    int endOfGameDuration = 5;                        // s the end-of-game choice stays open
    std::shared_ptr<Android::BackKeySource> backKey;  // the window's back key; none: one made here
    // The debug console's options, bound for the level flow and the themes when given.
    std::shared_ptr<LevelDebugOptions> levelDebug;
    std::shared_ptr<Theme::ThemeDebugOptions> themeDebug;
    // What the ad screens draw (the ad on screen, the banner); none: no ad shows until
    // VarnelGame::UseAdPresentation names one.
    std::shared_ptr<IAdPresentation> adPresentation;
    // The ad network the advertising serves from; none: one of the content's "default" profile,
    // seed 0, stepped, answering its shows by itself (tests).
    std::shared_ptr<Ads::Simulation::SimulatedAdNetwork> adNetwork;
    // Rewarded outcomes from the scene's yes and no buttons instead of the network (the "editor"
    // profile, which never fills a rewarded video itself).
    bool editorRewarded = false;
    // The calendar clock the game reads; none: the system's. Scripts move the game's clock.
    std::shared_ptr<const Engine::IWallClock> wallClock;
};

// The playable game composed in code: the content bundle, the application context
// (configuration, remote configuration streams, logged user), the game scene (level runtime with
// its object templates, the views with their layout and buttons) and the game scene's context
// with its installers (user, view manager, one per view, advertising over the simulated ad
// network, level flow). Drive Scene()
// in a frame loop with the frame scheduler; the user logs in on the first frame and the home
// screen shows. Content that does not load is refused before anything is built, with the error
// of its loader (logged once).
//
// Members are released in reverse order: the containers end before the scenes they point into.
class VarnelGame {
public:
    // The game built one named stage at a time, in the order Create runs them all at once (a
    // loading screen runs one a frame behind its progress bar). A stage that fails ends the
    // construction with its error; nothing is left half-running.
    class Construction {
    public:
        explicit Construction(VarnelGameSettings settings);
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

        std::size_t StageCount() const;
        // The stage's name ("content", "views", ...); empty past the last one.
        std::string_view StageName(std::size_t index) const;
        std::size_t StagesRun() const { return _next; }
        bool Finished() const { return _next == StageCount(); }
        // Runs the next stage; after a failure every call fails with the same error.
        Engine::Result<void> RunNext();
        // The game once every stage ran; null before, or after a failure.
        std::unique_ptr<VarnelGame> Take();

    private:
        VarnelGameSettings _settings;
        std::unique_ptr<VarnelGame> _game;
        std::size_t _next = 0;
        std::optional<std::string> _failure;
    };

    static Engine::Result<std::unique_ptr<VarnelGame>> Create(const VarnelGameSettings& settings);
    ~VarnelGame();
    VarnelGame(const VarnelGame&) = delete;
    VarnelGame& operator=(const VarnelGame&) = delete;

    Engine::Scene& Scene();
    GameScene& Game() { return *_game; }
    Di::Container& ApplicationContainer() { return *_application; }
    Di::Container& SceneContainer() { return *_sceneContainer; }
    ViewManager::ViewManager& Views() { return *_viewManager; }
    Android::BackKeySource& BackKey() { return *_backKey; }
    const ViewLayout& Layout() const { return _layout; }
    EventLauncherController& Launcher() { return *_launcher; }
    const PhysicConfig& Physics() const;
    const ContentBundle& Content() const { return *_content; }
    // The source the ad screens draw from from now on (the composed network's); null: none.
    void UseAdPresentation(std::shared_ptr<IAdPresentation> presentation);
    // The board's elements kept above the banner; started with the scene when its context has
    // the banner's height, or later by Start.
    BannerLifts& BannerLiftsOfBoard() { return _bannerLifts; }
    const std::shared_ptr<Ads::Simulation::SimulatedAdNetwork>& AdNetwork() const { return _adNetwork; }
    // The screens' elements as scripts, the bot and tests find and tap them.
    const GameUiQuery& Ui() const { return *_ui; }
    // The calendar clock every feature of the scene reads (a script's "clock" step moves it).
    ScriptableWallClock& WallClock() { return *_wallClock; }
    // The home screen shows, its intro has finished and it takes input: the player can tap it.
    bool HomeInteractive() const;
    // The logged user's credits; 0 before the login.
    int Credits() const;
    // Platforms cleared with their first ball since the start.
    int Strikes() const { return _strikes->Plays(); }

private:
    VarnelGame() = default;
    struct Stage {
        const char* name;
        Engine::Result<void> (*run)(VarnelGame& game, const VarnelGameSettings& settings);
    };
    // The stages of Create, in order.
    static const std::vector<Stage>& Stages();
    Engine::Result<void> LoadContent(const VarnelGameSettings& settings);
    void BuildGameScene(const VarnelGameSettings& settings);
    void BuildViews(const VarnelGameSettings& settings);
    void InstallApplicationContext();
    void CreateSceneContext(const VarnelGameSettings& settings);
    void InstallSound();
    void BindViewControls();
    void InstallUserAndNavigation();
    void InstallAds(const VarnelGameSettings& settings);
    void InstallDailyBonus();
    void InstallPopups();
    void InstallNotifications();
    void InstallLevelFlow(const VarnelGameSettings& settings);
    void StartSceneContext();
    void PlaceCameraAndCoins();
    void InstallViewNavigation();
    const BuiltView* FindView(int id) const;
    Engine::GameObject* FindElement(std::string_view view, std::string_view element) const;

    std::unique_ptr<ContentBundle> _content;                          // read by everything below
    std::shared_ptr<Ads::Simulation::SimulatedAdNetwork> _adNetwork;  // outlives the containers
    ViewLayout _layout;
    std::shared_ptr<Common::ApplicationConfig> _applicationConfig;
    std::shared_ptr<ScriptableWallClock> _wallClock;
    std::shared_ptr<Android::BackKeySource> _backKey;
    std::unique_ptr<GameScene> _game;
    std::unique_ptr<SoundScene> _sounds;  // plays in _game's scene
    EventLauncherController* _launcher = nullptr;
    std::shared_ptr<CountingAnimation> _strikes = std::make_shared<CountingAnimation>();  // and shown
    std::vector<BuiltView> _views;  // the manager's views, then the ad screens (id -1)
    std::shared_ptr<AdPresentationSlot> _adPresentation = std::make_shared<AdPresentationSlot>();
    BannerLifts _bannerLifts;
    RewardedAvailability _rewardedAvailability;
    std::shared_ptr<NetworkAdPresentation> _networkPresentation;  // unless the settings name one
    EconomyScene _economy;                                        // the coins flying to the balance
    std::unique_ptr<ViewBuilder> _builder;                        // until the displays have their streams
    ViewManager::ViewManager* _viewManager = nullptr;
    std::unique_ptr<GameUiQuery> _ui;
    std::unique_ptr<ApplicationInstaller> _applicationInstaller;  // owns the project disposables
    std::unique_ptr<Di::Container> _application;
    std::unique_ptr<Di::Container> _sceneContainer;
    std::vector<std::unique_ptr<Di::Container>> _viewContainers;
    std::shared_ptr<Common::User::User> _user;
    Rx::Disposable _userSubscription;
    Rx::CompositeDisposable _levelSubscriptions;
};
