/*
 * Assembles the whole game as an ordered list of named stages and takes it apart in a fixed order.
 * Construction runs one stage per call, while Create runs them all in a row. Early stages load the
 * content and build the scene and its views; the middle ones bind services, sound, ads, popups and
 * the level flow into a scene container under the application's; the start stage starts that
 * container, and what needs its running streams follows. Stages use members that earlier ones
 * filled, so their order matters. A failed stage ends construction and drops the partly built
 * game.
 */
#include "game/Scene/VarnelGame.h"

#include "di/Container.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessShareSheet.h"
#include "engine/platform/HeadlessUrlOpener.h"
#include "engine/platform/IHaptics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/AdNetwork/Rx/Installers/AdNetworkRxInstaller.h"
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"
#include "framework/Ads/Contracts/IWantToShowRewardedStream.h"
#include "framework/Ads/IAdParametersConfigStream.h"
#include "framework/Advertising/AdsInstaller.h"
#include "framework/Advertising/BannerStreams.h"
#include "framework/Analytics/AnalyticsInstaller.h"
#include "framework/Android/BackKeySource.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/UI/Widgets/ImprovedToggle.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/User.h"
#include "framework/Common/User/UserInstaller.h"
#include "framework/DailyBonus/DailyBonusVisualConfiguration.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Popups/PopupsInstaller.h"
#include "framework/Theme/ThemeDebugOptions.h"
#include "framework/Theme/ThemeInstaller.h"
#include "framework/ViewManager/ViewBehaviour.h"
#include "framework/ViewManager/ViewByClickStream.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewInstaller.h"
#include "framework/ViewManager/ViewManager.h"
#include "framework/ViewManager/ViewManagerInstaller.h"
#include "framework/ViewManager/ViewRegistry.h"
#include "game/Flow/Ads/EditorRewardedEndedStream.h"
#include "game/Flow/AnimationDataOutro.h"
#include "game/Flow/ICreditsGainOnLevelStream.h"
#include "game/Flow/ILevelBeginStream.h"
#include "game/Flow/ILevelCompleteStream.h"
#include "game/Flow/ILevelFailedStream.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "game/Flow/Interfaces/IBonusThemeTrigger.h"
#include "game/Flow/Interfaces/IEndGameFlowEndedStream.h"
#include "game/Flow/Interfaces/ILevelCompleteWrapper.h"
#include "game/Flow/Interfaces/ILevelFailedWrapper.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"
#include "game/Flow/LevelDebugOptions.h"
#include "game/Flow/VarnelFlowInstaller.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Level/PhysicConfig.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/CameraFraming.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/ICrashReporter.h"
#include "game/Runtime/IPlayableAnimation.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Runtime/SceneBootstrap.h"
#include "game/Runtime/SceneTemplateSettings.h"
#include "game/Scene/Ads/NetworkAdPresentation.h"
#include "game/Scene/Ads/ScreenBannerVeto.h"
#include "game/Scene/AimScene.h"
#include "game/Scene/ApplicationInstaller.h"
#include "game/Scene/CameraScene.h"
#include "game/Scene/ContentBundle.h"
#include "game/Scene/CrashReportKeys.h"
#include "game/Scene/DailyBonusScene.h"
#include "game/Scene/FeedbackScene.h"
#include "game/Scene/GameUiQuery.h"
#include "game/Scene/LevelAnimations.h"
#include "game/Scene/NotificationScene.h"
#include "game/Scene/PauseScene.h"
#include "game/Scene/RuntimeLevelSpawner.h"
#include "game/Scene/ScreenAdaptationScene.h"
#include "game/Scene/ShareToast.h"
#include "game/Scene/SoundScene.h"
#include "game/Scene/ThemedScene.h"
#include "game/Scene/ViewRequester.h"
#include "rx/CompositeDisposable.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

namespace Views = ViewManager;
using ViewIds = ViewManager::ViewConstants;

// A scene component handed to the containers without ownership: the scene outlives them.
template <typename T, typename U>
std::shared_ptr<T> Borrowed(U* component) {
    // Aliasing an empty shared pointer gives a usable address without a reference count, so copies
    // may be handed around freely and none of them deletes the component. The cast picks the right
    // base when the component has several.
    return std::shared_ptr<T>(std::shared_ptr<void>(), static_cast<T*>(component));
}

// The simulated video's screen: the Rewarded view's canvas drawn over the current view, taking
// input while it shows.
class RewardedOverlay : public Ads::IRewardedPlaceholder {
public:
    RewardedOverlay(Engine::UI::Canvas* canvas, Engine::UI::GraphicRaycaster* raycaster)
        : _canvas(canvas), _raycaster(raycaster) {}
    void SetVisible(bool visible) override {
        // Drawing and input switch together; a raycaster left on under a hidden canvas could catch
        // taps meant for the view beneath.
        _canvas->SetEnabled(visible);
        _raycaster->SetEnabled(visible);
    }

private:
    Engine::UI::Canvas* _canvas;
    Engine::UI::GraphicRaycaster* _raycaster;
};

// The spaces of the Popups view, in space-id order: the group of the view's elements that is the
// space's content, and the view whose entry makes the space ready. Adding a popup's content is its
// elements in views.json under a group, and one entry here.
struct PopupSpace {
    // A key into the view's groups, looked up by InstallPopups.
    const char* group;
    int hostView;
};
// The position is the space id that InstallPopups passes on, so reordering the entries changes the
// ids and moves contents to other spaces.
constexpr std::array<PopupSpace, 2> PopupSpaces{{
    {"DailyBonusPopup", ViewIds::Splash},  // space 0: the daily bonus
    {"RatingPopup", ViewIds::Gameboard},   // space 1: the rating prompt
}};
const Popups::PopupData DailyBonusPopup{"DailyBonus", 0, 0, 0};
const Popups::PopupData RatingPopup{"Rating", 0, 1, 0};

// An outro clip of `seconds` on its own object.
Common::AnimationData OutroClip(Engine::Scene& scene, const std::string& name, float seconds) {
    // The curve holds the horizontal scale at 1 from start to end, so nothing visibly moves: the
    // clip just takes time. With 0.5 seconds the outro is a pause of half a second.
    auto& animation = scene.CreateGameObject(name).AddComponent<Engine::Animation>();
    Engine::CurveBinding curve{"", Engine::AnimatedProperty::ScaleX,
                               Engine::AnimationCurve::Linear(0.0f, 1.0f, seconds, 1.0f)};
    animation.AddClip(
        std::make_shared<Engine::AnimationClip>(name, std::vector{curve}, Engine::WrapMode::Once, seconds));
    animation.SetDefaultClip(name);
    // The data points at a component the scene owns, so it may be used as long as the scene lives.
    return Common::AnimationData{&animation, name};
}

}  // namespace

Engine::Result<std::unique_ptr<VarnelGame>> VarnelGame::Create(const VarnelGameSettings& settings) {
    Construction construction(settings);
    // Ends in either case: a stage that succeeds moves the construction one step on, and one that
    // fails returns from here with its error.
    while (!construction.Finished()) {
        auto ran = construction.RunNext();
        if (!ran)
            return Engine::Result<std::unique_ptr<VarnelGame>>::Failure(ran.Error());
    }
    return Engine::Result<std::unique_ptr<VarnelGame>>::Success(construction.Take());
}

VarnelGame::Construction::Construction(VarnelGameSettings settings)
    : _settings(std::move(settings)), _game(new VarnelGame()) {}

VarnelGame::Construction::~Construction() = default;

std::size_t VarnelGame::Construction::StageCount() const {
    return Stages().size();
}

std::string_view VarnelGame::Construction::StageName(std::size_t index) const {
    // An index past the end, such as the next stage once all have run, gives an empty name instead
    // of an error.
    return index < Stages().size() ? Stages()[index].name : "";
}

Engine::Result<void> VarnelGame::Construction::RunNext() {
    // Tested first because the game is gone after a failure: further calls repeat the first error
    // and run nothing.
    if (_failure)
        return Engine::Result<void>::Failure(*_failure);
    if (Finished())
        return Engine::Result<void>::Success();
    auto ran = Stages()[_next].run(*_game, _settings);
    if (!ran) {
        // What the earlier stages built goes at once, in the game's own order of release.
        _failure = ran.Error();
        // Releasing the game runs its destructor, which therefore has to cope with a game that
        // stopped at any stage.
        _game.reset();
        return ran;
    }
    // Moves on after a success only, so the index always names the next stage to run.
    ++_next;
    return ran;
}

std::unique_ptr<VarnelGame> VarnelGame::Construction::Take() {
    // Gives null until the last stage has run, and after a failure. A second call gives null as
    // well, since the game has moved out.
    if (!Finished() || _failure)
        return nullptr;
    return std::move(_game);
}

const std::vector<VarnelGame::Stage>& VarnelGame::Stages() {
    using Settings = VarnelGameSettings;
    using Done = Engine::Result<void>;
    // Built on the first call and shared by all constructions. The lambdas capture nothing; the
    // game and the settings are passed in on each run. Loading the content is the one stage that
    // can report a failure: the others log what goes wrong and report success.
    static const std::vector<Stage> stages{
        {"content", [](VarnelGame& game, const Settings& settings) { return game.LoadContent(settings); }},
        {"game scene",
         [](VarnelGame& game, const Settings& settings) {
             game.BuildGameScene(settings);
             return Done::Success();
         }},
        {"views",
         [](VarnelGame& game, const Settings& settings) {
             game.BuildViews(settings);
             // Made once the list of views is complete, ad screens included. BindViewControls and
             // InstallLevelFlow later look controls up by name through it.
             game._ui = std::make_unique<GameUiQuery>(game._views, *game._viewManager);
             game._backKey = settings.backKey ? settings.backKey : std::make_shared<Android::BackKeySource>();
             return Done::Success();
         }},
        {"application context",
         [](VarnelGame& game, const Settings&) {
             // Comes before the scene context, which is created as a child of this container.
             game.InstallApplicationContext();
             return Done::Success();
         }},
        {"scene context",
         [](VarnelGame& game, const Settings& settings) {
             game.CreateSceneContext(settings);
             return Done::Success();
         }},
        {"sound",
         [](VarnelGame& game, const Settings&) {
             // Needs the views for their click sounds and the scene container for its bindings, so
             // it follows both; its wiring is created when that container starts.
             game.InstallSound();
             return Done::Success();
         }},
        {"view controls",
         [](VarnelGame& game, const Settings&) {
             game.BindViewControls();
             return Done::Success();
         }},
        {"user and navigation",
         [](VarnelGame& game, const Settings&) {
             game.InstallUserAndNavigation();
             return Done::Success();
         }},
        {"ads",
         [](VarnelGame& game, const Settings& settings) {
             game.InstallAds(settings);
             return Done::Success();
         }},
        {"daily bonus",
         [](VarnelGame& game, const Settings&) {
             game.InstallDailyBonus();
             return Done::Success();
         }},
        {"popups",
         [](VarnelGame& game, const Settings&) {
             game.InstallPopups();
             return Done::Success();
         }},
        {"notifications",
         [](VarnelGame& game, const Settings&) {
             game.InstallNotifications();
             return Done::Success();
         }},
        {"level flow",
         [](VarnelGame& game, const Settings& settings) {
             game.InstallLevelFlow(settings);
             return Done::Success();
         }},
        {"start",
         [](VarnelGame& game, const Settings&) {
             // Starting closes the binding phase: the stages above bind into the scene container,
             // and this one makes it live. The aim and feedback parts follow, and they require a
             // built view with the Gameboard id.
             game.StartSceneContext();
             AimScene::Install(*game._game, *game.FindView(ViewIds::Gameboard)->root,
                               game._content->physicConfig, game._content->icons);
             FeedbackScene::Install(*game._game, *game.FindView(ViewIds::Gameboard)->root,
                                    *game._sceneContainer);
             return Done::Success();
         }},
        {"camera and coins",
         [](VarnelGame& game, const Settings&) {
             game.PlaceCameraAndCoins();
             return Done::Success();
         }},
        {"navigation",
         [](VarnelGame& game, const Settings&) {
             // Comes last, since each view's context is a child of the scene container and is
             // started at once, when the scene's streams already run.
             game.InstallViewNavigation();
             return Done::Success();
         }},
    };
    return stages;
}

VarnelGame::~VarnelGame() {
    // These subscriptions call back into this object, so they end before anything they touch is
    // released.
    _userSubscription.Dispose();
    _levelSubscriptions.Dispose();
    // The screens' source follows streams of the scene's context: it goes first.
    _adPresentation->Use(nullptr);
    // The forwarding presentation has just let go of it, so the ad screens no longer reach it
    // through there.
    _networkPresentation.reset();
    // Children go before their parents: the views' containers, the scene's, then the
    // application's.
    _viewContainers.clear();
    // The scene itself is a member and is destroyed after this body, so the component pointers
    // lent to the containers stay valid while these go.
    _sceneContainer.reset();
    // The application-wide disposables end with the run, before the application's container.
    if (_applicationInstaller)
        _applicationInstaller->Dispose();
    _application.reset();
}

void VarnelGame::UseAdPresentation(std::shared_ptr<IAdPresentation> presentation) {
    // The ad screens keep the one forwarding object they were built with. Just the source behind
    // it is replaced, so the presentation can change during a run without rebuilding a screen.
    _adPresentation->Use(std::move(presentation));
}

int VarnelGame::Credits() const {
    // Zero until a user has logged in, which the subscription made in StartSceneContext records.
    return _user ? _user->Credits() : 0;
}

bool VarnelGame::HomeInteractive() const {
    // May be asked at any time: without a view manager, or with another view showing, the answer
    // is no.
    if (_viewManager == nullptr || _viewManager->CurrentView() != ViewIds::Splash)
        return false;
    const BuiltView* home = FindView(ViewIds::Splash);
    if (home == nullptr || home->canvas == nullptr || !home->canvas->Enabled())
        return false;
    // The home takes taps as soon as its input is on and it has faded in: its intro's last part
    // only settles the buttons' pop. Before the intro starts it stands in its first pose, faded out.
    const Engine::Transform* panel = home->root->Transform().Find("Panel");
    // The group is optional, and a home without a Panel child or without a group on it counts as
    // faded in.
    const auto* group =
        panel != nullptr ? panel->GameObject().GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    // An alpha of 0.6 in the middle of the fade still holds the home back; exactly 1 lets it
    // through.
    if (group != nullptr && group->Alpha() < 1.0f)
        return false;
    const auto* raycaster = home->root->GetComponent<Engine::UI::GraphicRaycaster>();
    return raycaster != nullptr && raycaster->Enabled();
}

Engine::Scene& VarnelGame::Scene() {
    return _game->Scene();
}

const PhysicConfig& VarnelGame::Physics() const {
    return _content->physicConfig;
}

Engine::Result<void> VarnelGame::LoadContent(const VarnelGameSettings& settings) {
    // A failure here leaves the members unset and ends the construction, before any scene exists.
    auto content = ContentBundle::Load(settings.contentDirectory);
    if (!content)
        return Engine::Result<void>::Failure(content.Error());
    _content = std::make_unique<ContentBundle>(std::move(content).Value());
    // The game's display face for every label; the interface font when it is missing.
    Engine::UI::Font::SetDisplayFontPath(std::filesystem::path(settings.contentDirectory) /
                                         "fonts/Comfortaa-Bold.ttf");
    // The application installer shares this configuration, so it gets an object of its own apart
    // from the bundle.
    _applicationConfig = std::make_shared<Common::ApplicationConfig>(_content->applicationConfig);
    _layout = _content->layout;
    return Engine::Result<void>::Success();
}

void VarnelGame::BuildGameScene(const VarnelGameSettings& settings) {
    // The bundle has read the tables once already: these loads cannot fail.
    Localization::LocalizationManager::Instance().LoadDirectory(
        _content->Path(ContentBundle::LocalizationPath));
    GameSceneSettings sceneSettings;
    sceneSettings.spawner.doubleSpeed = settings.fast;
    BootstrappedScene built = SceneBootstrap::Build(_content->physicConfig, _content->colorConfig,
                                                    _content->templates, sceneSettings);
    // The launcher belongs to the scene just built; it is kept because BuildViews hands it to the
    // view builder.
    _game = std::move(built.game);
    _launcher = built.launcher;
}

void VarnelGame::BuildViews(const VarnelGameSettings& settings) {
    Engine::Scene& scene = _game->Scene();
    // The bundle has refused the start already when a picture or clip was bad.
    ViewAssets assets;
    assets.panels = _content->panels;
    assets.icons = _content->icons;
    assets.clips = _content->clips;
    assets.ballCounter = &_game->BallCounter();
    assets.launcher = _launcher;
    // Kept after this stage, because the ads, daily bonus and notification screens are built with
    // it too. StartSceneContext releases it.
    _builder = std::make_unique<ViewBuilder>(scene, _layout, std::move(assets));

    Views::ViewManager::ViewList list;
    // The table of built-in views decides which views exist and under which ids; the layout
    // supplies what each contains.
    for (const Views::ViewEntry& entry : Views::BuiltInViews().BuiltViews()) {
        BuiltView view = _builder->Build(std::string(entry.name));
        view.id = entry.id;
        // Zero in the table means no wish: the canvas keeps the order it was built with.
        if (entry.sortingOrder != 0)
            view.canvas->SetSortingOrder(entry.sortingOrder);
        Views::ViewBehaviourSettings behaviourSettings;
        behaviourSettings.raycasters.push_back(view.root->GetComponent<Engine::UI::GraphicRaycaster>());
        auto& behaviour = view.root->AddComponent<Views::ViewBehaviour>(behaviourSettings);
        // The canvas and the behaviour are taken here, before the view is moved into the list
        // below.
        list.emplace(entry.id, Views::View{view.canvas, &_game->Camera(), &behaviour});
        _views.push_back(std::move(view));
    }
    // Created after the loop, so that it receives the complete list, with Splash as the view to
    // begin with.
    _viewManager =
        &scene.CreateGameObject("ViewManager").AddComponent<Views::ViewManager>(list, ViewIds::Splash);

    // This may be empty; InstallAds then puts the network's own presentation in its place.
    _adPresentation->Use(settings.adPresentation);
    if (const BuiltView* board = FindView(ViewIds::Gameboard))
        _bannerLifts.Attach(
            *board, {AdScreens::BoardElementsAboveBanner.begin(), AdScreens::BoardElementsAboveBanner.end()});
    // The editor's yes and no screen answers every video the network never fills: its buttons
    // always offer one.
    if (!settings.editorRewarded)
        _rewardedAvailability.Attach(_views,
                                     {AdScreens::RewardedButtons.begin(), AdScreens::RewardedButtons.end()});
    // Added after the view manager took its list, so these screens can be found by name but are
    // not views to navigate to. InstallViewNavigation skips them because they have no table entry.
    for (BuiltView& screen : AdScreens::Build(*_builder, _adPresentation).views)
        _views.push_back(std::move(screen));
    // Runs after the ad screens were added, so that they are adapted to the screen as well.
    ScreenAdaptationScene::Install(_views);
}

void VarnelGame::InstallApplicationContext() {
    _application = std::make_unique<Di::Container>();
    // Kept as a member and not as a local, because the destructor calls its Dispose when the run
    // ends.
    _applicationInstaller = std::make_unique<ApplicationInstaller>(_applicationConfig);
    _application->Install(*_applicationInstaller);
    // A failed start is logged and the construction goes on; the stage still reports success.
    if (!_application->Start())
        Engine::Log::Error("The application context could not start");
}

void VarnelGame::CreateSceneContext(const VarnelGameSettings& settings) {
    // A child of the application's container, so it must be released before it, as the destructor
    // does.
    _sceneContainer = _application->CreateSubContainer();
    Di::Container& scene = *_sceneContainer;
    // The scene's themes and its composite disposable; the level flow binds the stream that
    // follows the levels, so the simple one stays off.
    Theme::ThemeInstaller themes;
    themes.collections = _content->themes;
    themes.useSimpleTheme = false;
    scene.Install(themes);
    // Kept under its own type as well as bound as the interface: whoever holds the game can move
    // it forward, and the services that read the time through the binding see the change.
    _wallClock = std::make_shared<ScriptableWallClock>(settings.wallClock);
    scene.Bind<Engine::IWallClock>().FromInstance(std::static_pointer_cast<Engine::IWallClock>(_wallClock));
    // An empty setting falls back to a headless opener, so the binding exists on any platform; the
    // share sheet below is treated alike.
    scene.Bind<Engine::IUrlOpener>().FromInstance(
        settings.urlOpener
            ? settings.urlOpener
            : std::shared_ptr<Engine::IUrlOpener>(std::make_shared<Engine::HeadlessUrlOpener>()));
    auto shareSheet =
        settings.shareSheet
            ? settings.shareSheet
            : std::shared_ptr<Engine::IShareSheet>(std::make_shared<Engine::HeadlessShareSheet>());
    // A share tells the player on the settings screen that it happened.
    if (Engine::GameObject* toast = FindElement("Settings", "ShareToast"))
        shareSheet = std::make_shared<ToastShareSheet>(std::move(shareSheet), *toast);
    // Bound after the wrapping above, so that those who ask for a share sheet get the one with the
    // notice. A layout without the toast element gets the plain sheet.
    scene.Bind<Engine::IShareSheet>().FromInstance(shareSheet);
    scene.Bind<ICrashReporter>().FromInstance(std::make_shared<CrashReportKeys>());
    if (settings.haptics)
        scene.Bind<Engine::IHaptics>().FromInstance(settings.haptics);
}

// The sound manager in the game scene, driven by the sound setting.
void VarnelGame::InstallSound() {
    _sounds = std::make_unique<SoundScene>(*_game, SoundClips::Load(_content->Path("sounds")));
    _sounds->Install(*_sceneContainer, _views);
}

// Every named control of the views, under its name, as the settings and ads wiring find them.
void VarnelGame::BindViewControls() {
    Di::Container& scene = *_sceneContainer;
    // The same blocker goes to every button found below, so all of them answer to the one view
    // manager.
    auto viewManagerBlocker = Borrowed<Common::IRaycastBlocker>(_viewManager);
    Common::UI::ButtonList rateButtons;
    for (const BuiltView& view : _views) {
        for (const auto& [name, object] : view.elements) {
            // The toggle is tested first: an element that carries both components is bound as a
            // toggle and gets no blocker.
            if (auto* toggle = object->GetComponent<Common::UI::ImprovedToggle>()) {
                scene.Bind<Common::UI::IToggle>().WithId(name).FromInstance(
                    Borrowed<Common::UI::IToggle>(toggle));
            } else if (auto* button = object->GetComponent<Common::UI::AnimationPreClickButton>()) {
                button->SetRaycastBlocker(viewManagerBlocker);
                // Only buttons of these three views are bound by name. The level flow and the
                // navigation reach the others by looking up elements, so a name used again
                // elsewhere does not collide here.
                if (view.name == "Settings" || view.name == "Rewarded" || view.name == "Gdpr")
                    scene.Bind<Common::UI::IButton>().WithId(name).FromInstance(
                        Borrowed<Common::UI::IButton>(button));
                // Every button that opens the store page: the settings one and the rating popup's.
                if (name == "ButtonRateMe" || name == "ButtonRate")
                    rateButtons.push_back(Borrowed<Common::UI::IButton>(button));
            }
        }
    }
    // Controls the settings wiring expects, for a layout that does not show them: never clicked.
    for (const char* absent : {"ButtonContact", "ButtonShare", "ButtonOtherApps"}) {
        if (_ui->FindElement(absent) != nullptr)
            continue;
        Engine::GameObject& hidden = _game->Scene().CreateGameObject(absent);
        // The object is inactive but carries a real button, so whoever asks for the control gets
        // something to subscribe to and simply hears no clicks.
        hidden.SetActive(false);
        scene.Bind<Common::UI::IButton>().WithId(absent).FromInstance(
            Borrowed<Common::UI::IButton>(&hidden.AddComponent<Common::UI::AnimationPreClickButton>(
                Common::UI::PreClickSettings{}, absent)));
    }
    // The consent toggle, for screens that do not show it: never switched.
    if (_ui->FindElement("ToggleGDPR") == nullptr) {
        Engine::GameObject& hidden = _game->Scene().CreateGameObject("ToggleGDPR");
        // Same arrangement as for the buttons above: the binding exists, while the inactive object
        // stays off the screen.
        hidden.SetActive(false);
        scene.Bind<Common::UI::IToggle>()
            .WithId("ToggleGDPR")
            .FromInstance(Borrowed<Common::UI::IToggle>(&hidden.AddComponent<Common::UI::ImprovedToggle>(
                Common::UI::ImprovedToggle::Graphics{}, 0.15f, "ToggleGDPR")));
    }
    // Bound once, after the search through all views, so the list is complete. A layout without
    // such buttons binds an empty list.
    scene.Bind<Common::UI::ButtonList>().WithId("ButtonRateMe").FromInstance(rateButtons);
}

void VarnelGame::InstallUserAndNavigation() {
    Common::User::UserInstaller userInstaller;
    userInstaller.bindHintByClick = false;
    userInstaller.bindHintByClickSimple = false;
    _sceneContainer->Install(userInstaller);
    // Uses the view manager and the back key source that the views stage created, so it cannot run
    // before that stage.
    Views::ViewManagerInstaller viewManagerInstaller(*_viewManager, _backKey);
    _sceneContainer->Install(viewManagerInstaller);
}

// The advertising over the simulated network: the network's event layer, pacing, rewarded videos
// that pay, the banner and consent; with the editor's rewarded outcomes, the yes and no buttons
// of the simulated video's screen answer instead of the network.
void VarnelGame::InstallAds(const VarnelGameSettings& settings) {
    // A network given in the settings is used as it is; the profile is read just for the one made
    // here.
    _adNetwork = settings.adNetwork;
    if (!_adNetwork) {
        // A profile that cannot be read does not stop the game: the error is logged and a default
        // one is used instead.
        auto profile = Ads::Simulation::LoadAdProfile(_content->Path("ads/default.json").string());
        if (!profile)
            Engine::Log::Error(profile.Error());
        _adNetwork = std::make_shared<Ads::Simulation::SimulatedAdNetwork>(
            profile ? profile.Value() : Ads::Simulation::AdProfile{}, 0,
            Ads::Simulation::SimulatedAdNetwork::Clock::Stepped);
        // Set on the network made here only; one passed in through the settings keeps the way of
        // answering its owner chose.
        _adNetwork->SetAutoAnswer(true);
    }
    // A presentation from the settings was put in use by BuildViews and wins. The network's own is
    // made otherwise, so a null _networkPresentation later means that the settings supplied one.
    if (!settings.adPresentation) {
        _networkPresentation = std::make_shared<NetworkAdPresentation>(_adNetwork);
        _adPresentation->Use(_networkPresentation);
    }
    Di::Container& scene = *_sceneContainer;
    // The same object is bound twice, once for each interface, so that names and events come from
    // one network.
    scene.Bind<Ads::Network::IAdNetwork>().FromInstance(
        std::shared_ptr<Ads::Network::IAdNetwork>(_adNetwork));
    scene.Bind<Ads::Network::IAdNetworkNames>().FromInstance(
        std::shared_ptr<Ads::Network::IAdNetworkNames>(_adNetwork));

    Ads::AdsInstallerSettings adsSettings;
    adsSettings.viewManager = _viewManager;
    // The banner's enabling as the framework has it, its veto the game's own (ScreenBannerVeto).
    adsSettings.useDirectBannerStream = false;
    // This and the next two are created without being asked for, as nothing in this stage resolves
    // them.
    scene.BindInterfacesAndSelfTo<Ads::BannerEnabledStream, Ads::IBannerEnabledStream>().AsSingle().NonLazy();
    scene.BindInterfacesAndSelfTo<ScreenBannerVeto, Ads::IBannerCanBeShownStream>().AsSingle().NonLazy();
    scene.Bind<PauseScene>().AsSingle().NonLazy();
    // The counterpart of the branch at the end: with the editor's outcomes the installer leaves
    // the stream of ended videos out, so that interface is not bound twice.
    adsSettings.bindRewardedEnded = !settings.editorRewarded;
    adsSettings.installAdNetworkRx = [](Di::Container& container) {
        Ads::Network::AdNetworkRxInstaller rx;
        container.Install(rx);
    };
    Ads::AdsInstaller adsInstaller(adsSettings);
    scene.Install(adsInstaller);
    if (settings.editorRewarded) {
        // The Rewarded view must be among the built ones. The overlay keeps plain pointers to its
        // canvas and raycaster, which the scene owns.
        const BuiltView& rewarded = *FindView(ViewIds::Rewarded);
        scene.Bind<Ads::IRewardedPlaceholder>().FromInstance(
            std::shared_ptr<Ads::IRewardedPlaceholder>(std::make_shared<RewardedOverlay>(
                rewarded.canvas, rewarded.root->GetComponent<Engine::UI::GraphicRaycaster>())));
        scene.Bind<Ads::IRewardedEndedStream>().To<Ads::EditorRewardedEndedStream>().AsSingle().NonLazy();
    }
}

// The daily bonus offers its popup through the queue the next stage binds.
void VarnelGame::InstallDailyBonus() {
    // The order of these two stages does no harm, because the scene container starts in a later
    // one, when both have made their bindings.
    DailyBonusScene::Install(*_sceneContainer, *_builder, *FindView(ViewIds::Popups),
                             {_content->Path(DailyBonus::DailyBonusVisualConfiguration::RelativePath),
                              _content->icons, Borrowed<Common::IRaycastBlocker>(_viewManager)});
}

// The popup queue over the Popups view, its spaces and the views that host them.
void VarnelGame::InstallPopups() {
    const BuiltView& view = *FindView(ViewIds::Popups);
    Popups::PopupsInstaller::Authored authored;
    authored.dailyBonusPopupData = DailyBonusPopup;
    authored.popupViewBehaviour = view.root->GetComponent<Views::ViewBehaviour>();
    // The loop index is the space id. For space 1 the content is the RatingPopup group and the
    // access pairs the Gameboard view with 1.
    for (std::size_t space = 0; space < PopupSpaces.size(); ++space) {
        auto group = view.groups.find(PopupSpaces[space].group);
        Popups::SpacesDefinition::SpaceDefinition content;
        // A layout without the group gives a space with no root. The space is still added, so the
        // ids of those after it do not shift.
        content.root = group != view.groups.end() ? group->second : nullptr;
        authored.spaces.push_back(Popups::SpacesDefinition{{content}});
        authored.viewAccesses.push_back({PopupSpaces[space].hostView, static_cast<std::int32_t>(space)});
    }
    Popups::PopupsInstaller installer(std::move(authored));
    _sceneContainer->Install(installer);
}

// The local notifications' scheduling and the in-game banner drawn over the views.
void VarnelGame::InstallNotifications() {
    // Draws on the view builder, so it has to run before StartSceneContext releases it.
    NotificationScene::Install(*_sceneContainer, *_builder, _content->icons);
}

// The level flow with its authored parts, then analytics of play, currency and advertising.
void VarnelGame::InstallLevelFlow(const VarnelGameSettings& settings) {
    Di::Container& scene = *_sceneContainer;
    scene.Bind<IViewRequester>().FromInstance(
        std::shared_ptr<IViewRequester>(std::make_shared<ViewRequester>(*_viewManager)));

    // Looks a control up in all views by name. One that the layout lacks is logged and takes its
    // place in the lists below as null.
    auto control = [this](const char* name) -> std::shared_ptr<Common::UI::IPressable> {
        Engine::GameObject* object = _ui->FindElement(name);
        if (object == nullptr) {
            Engine::Log::WarningFormat("The end-of-game choice has no control {0}", name);
            return nullptr;
        }
        return Views::ViewByClickStream::PressableOf(*object);
    };
    VarnelFlowInstaller::Authored authored;
    authored.gameDesign = _content->catalogue;
    // The flow starts levels through this adapter over the game's own spawner.
    authored.spawner = std::make_shared<RuntimeLevelSpawner>(_game->Spawner());
    authored.endOfGameDuration = settings.endOfGameDuration;
    authored.endOfGameForceQuitButtons = {control("ButtonNext"), control("ButtonSkip")};
    authored.endOfGameRewardedButtons = {control("ButtonDouble"), control("ButtonContinue")};
    Engine::Scene& gameScene = _game->Scene();
    // The plain and the doubled win wrap the same clip on the same object; the lost game gets a
    // clip and an object of its own.
    auto win = OutroClip(gameScene, "EndOfGameWin", 0.5f);
    authored.endOfGameWinOutro = std::make_shared<AnimationDataOutro>(win);
    authored.endOfGameWinDoubleOutro = std::make_shared<AnimationDataOutro>(win);
    authored.endOfGameLooseOutro =
        std::make_shared<AnimationDataOutro>(OutroClip(gameScene, "EndOfGameLoose", 0.5f));
    // The first bonus theme is copied and further ones are not used. Without any, a default
    // definition takes its place, so the pointer is never null.
    const Theme::ThemeList& bonus = _content->bonusThemes;
    authored.bonusTheme = !bonus.empty() ? std::make_shared<Theme::ThemeDefinition>(*bonus.front())
                                         : std::make_shared<Theme::ThemeDefinition>();
    authored.ratingPopup = RatingPopup;
    // Both the element and its button component may be absent; the list of rating buttons then
    // stays empty.
    if (Engine::GameObject* rate = FindElement("Popups", "ButtonRate"))
        if (auto* button = rate->GetComponent<Common::UI::AnimationPreClickButton>())
            authored.ratingButtons.push_back(Borrowed<Common::UI::IButton>(button));
    LevelAnimations::Install(scene, *_game, *FindView(ViewIds::Gameboard)->root, _content->clips, _strikes);
    // Debug options are bound only when the settings carry them, so a normal run has no such
    // binding.
    if (settings.levelDebug)
        scene.Bind<LevelDebugOptions>().FromInstance(settings.levelDebug);
    if (settings.themeDebug)
        scene.Bind<Theme::ThemeDebugOptions>().FromInstance(settings.themeDebug);
    // The authored parts must be complete by this point, since the installer is built from them
    // here.
    VarnelFlowInstaller flowInstaller(authored);
    scene.Install(flowInstaller);
    Analytics::AnalyticsInstaller analyticsInstaller;
    scene.Install(analyticsInstaller);
}

void VarnelGame::StartSceneContext() {
    Di::Container& scene = *_sceneContainer;
    // Subscribed before the scene's context starts, so that a user who logs in during the start is
    // not missed. The stream comes from the application's container.
    _userSubscription = _application->Resolve<Common::User::IUserLoggedStream>()->Subscribe(
        [this](const std::shared_ptr<Common::User::User>& user) { _user = user; });
    // A failed start is logged, and the steps below still run with whatever can be resolved.
    if (!scene.Start())
        Engine::Log::Error("The game scene's context could not start");
    // Has to follow the start, because it looks for the theme stream in this container and places
    // nothing without one.
    ThemedScene::Install(*_game, _views, scene);
    // The screens' live texts, markers and countdowns take their streams and start showing them.
    _builder->InjectDisplays(scene);
    // The last stage that needs the builder has passed: no screen can be built with it from here
    // on.
    _builder.reset();
    // BuildViews attached the elements before any stream existed; now that the context runs, the
    // lifts can take theirs. The rewarded buttons' availability follows in the same two steps.
    _bannerLifts.Start(scene);
    // The board keeps the waiting ball and the structure out from under the banner.
    if (auto heights = scene.TryResolve<Ads::IBannerActuallPercentHeightStream>())
        _levelSubscriptions.Add(
            heights->Subscribe([this](float share) { _game->Framing().SetBottomReserve(share); }));
    _rewardedAvailability.Start(scene);
    // The video's screen tells what the latest request pays.
    auto requests = scene.TryResolve<Ads::IWantToShowRewardedStream>();
    // The rewards are followed only if all three are there: both streams, and the network's
    // presentation, which is missing when the settings supplied another.
    auto parameters = scene.TryResolve<Ads::IAdParametersConfigStream>();
    if (_networkPresentation && requests && parameters)
        _networkPresentation->FollowRewards(*requests, *parameters);
    // The spawner was built with the scene, before there was a container, so its dependencies are
    // handed to it afterwards.
    scene.Inject(_game->Spawner());
}

// The camera's framing per view and the coins that fly to the balance on screen.
void VarnelGame::PlaceCameraAndCoins() {
    // A framing file that cannot be read is logged and default framings take over, so the camera
    // is installed either way.
    auto framings = CameraFramings::FromFile(_content->Path(CameraFramings::RelativePath));
    if (!framings)
        Engine::Log::Error(framings.Error());
    CameraScene::Install(*_game, _views, framings ? framings.Value() : CameraFramings{}, *_sceneContainer);
    // Given the views and their manager, so that the coins can head for the balance that is on
    // screen.
    _economy.Install(*_game, EconomyScene::ShownBalance(_views, *_viewManager));
}

const BuiltView* VarnelGame::FindView(int id) const {
    // Gives null for an id that was not built. The pointer leads into the list of views and is
    // good until that list grows, which happens in BuildViews alone.
    auto it =
        std::find_if(_views.begin(), _views.end(), [id](const BuiltView& view) { return view.id == id; });
    return it != _views.end() ? &*it : nullptr;
}

Engine::GameObject* VarnelGame::FindElement(std::string_view view, std::string_view element) const {
    // Searches one named view, unlike the query in _ui, which takes just the element's name. An
    // unknown view and an unknown element both give null.
    auto it =
        std::find_if(_views.begin(), _views.end(), [view](const BuiltView& v) { return v.name == view; });
    if (it == _views.end())
        return nullptr;
    auto found = it->elements.find(std::string(element));
    return found != it->elements.end() ? found->second : nullptr;
}

// Each view's wiring in its own context, its navigation as its entry describes it.
void VarnelGame::InstallViewNavigation() {
    // Collects one element into the given list. A missing one is logged and left out, so the lists
    // built here hold no null.
    auto elements = [this](std::string_view view, std::string_view name,
                           std::vector<Engine::GameObject*>& out) {
        if (Engine::GameObject* element = FindElement(view, name))
            out.push_back(element);
        else
            Engine::Log::WarningFormat("The view {0} has no element {1} to navigate with", view, name);
    };
    for (const BuiltView& view : _views) {
        const Views::ViewEntry* entry = Views::BuiltInViews().FindById(view.id);
        if (entry == nullptr)
            continue;  // a screen drawn over the views (the ads'), not one of them
        const Views::ViewNavigation& navigation = entry->navigation;
        Views::ViewInstallerSettings viewSettings;
        viewSettings.introAnimations = view.intro;
        viewSettings.idleAnimations = view.idle;
        // An access element carries the name of its own view, since the button that opens a view
        // usually sits on another one.
        for (const Views::ViewElementRef& access : navigation.access)
            elements(access.view, access.element, viewSettings.viewAccessButtons);
        viewSettings.useSimpleAccess = true;
        // Back buttons are looked up in the view itself, so the table gives just their names.
        for (std::string_view back : navigation.back)
            elements(view.name, back, viewSettings.backButtons);
        // Exactly one of the two ways back is switched on, as the second flag is the negation of
        // the first.
        viewSettings.useStackedBack = navigation.stackedBack;
        viewSettings.useSimpleBack = !navigation.stackedBack;
        // At most one of these two flags is set; with any other value of the entry the back key
        // does neither for this view.
        viewSettings.androidBackMakeBack = navigation.backKey == Views::BackKey::Back;
        viewSettings.androidBackMakeGoToView = navigation.backKey == Views::BackKey::GoToView;
        // Set only when the entry names a view that was built; otherwise the setting keeps its
        // default.
        if (const BuiltView* target = FindView(navigation.backKeyView))
            viewSettings.androidBackGoToView = target->root->GetComponent<Views::ViewBehaviour>();
        // Each view has a child container of its own, which keeps its bindings apart from those of
        // the next view while the scene's stay shared.
        auto container = _sceneContainer->CreateSubContainer();
        Views::ViewInstaller installer(*view.root->GetComponent<Views::ViewBehaviour>(), viewSettings);
        container->Install(installer);
        // A view that cannot start is logged, and the loop goes on with the others.
        if (!container->Start())
            Engine::Log::ErrorFormat("The view {0} could not start", view.name);
        // The container is kept for the whole run, because releasing it would end the view's
        // wiring. The destructor clears this list before the scene's container.
        _viewContainers.push_back(std::move(container));
    }
}
