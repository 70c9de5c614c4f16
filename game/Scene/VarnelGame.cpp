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
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/Analytics/AnalyticsInstaller.h"
#include "framework/Android/BackKeySource.h"
#include "framework/Common/Config/ApplicationConfigLoader.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/UI/Widgets/ImprovedToggle.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/IUserProgressStream.h"
#include "framework/Common/User/User.h"
#include "framework/Common/User/UserInstaller.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Theme/ThemeDebugOptions.h"
#include "framework/Theme/ThemeDefinitionLoader.h"
#include "framework/ViewManager/ViewBehaviour.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewInstaller.h"
#include "framework/ViewManager/ViewManager.h"
#include "framework/ViewManager/ViewManagerInstaller.h"
#include "game/Catalogue/LevelPoolsLoader.h"
#include "game/Content/ColorPropagationConfigLoader.h"
#include "game/Content/PhysicConfigLoader.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Flow/Ads/EditorRewardedEndedStream.h"
#include "game/Flow/Ads/FlowAdsPlaceholderInstaller.h"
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
#include "game/Runtime/GameScene.h"
#include "game/Runtime/ICrashReporter.h"
#include "game/Runtime/IPlayableAnimation.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Runtime/SceneTemplateSettings.h"
#include "game/Scene/ApplicationInstaller.h"
#include "game/Scene/RuntimeLevelSpawner.h"
#include "game/Scene/ViewRequester.h"
#include "rx/CompositeDisposable.h"

#include <array>

namespace {

namespace Views = ViewManager;
using ViewIds = ViewManager::ViewConstants;

// The views in the manager's order: a view's index is its id.
constexpr std::array<const char*, 7> ViewNames = {"Splash", "Gameboard", "EndOfGame",      "Settings",
                                                  "Popups", "Rewarded",  "EndOfGameFailed"};

// A scene component handed to the containers without ownership: the scene outlives them.
template <typename T, typename U>
std::shared_ptr<T> Borrowed(U* component) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), static_cast<T*>(component));
}

// The simulated video's screen: the Rewarded view's canvas drawn over the current view, taking
// input while it shows.
class RewardedOverlay : public Ads::IRewardedPlaceholder {
public:
    RewardedOverlay(Engine::UI::Canvas* canvas, Engine::UI::GraphicRaycaster* raycaster)
        : _canvas(canvas), _raycaster(raycaster) {}
    void SetVisible(bool visible) override {
        _canvas->SetEnabled(visible);
        _raycaster->SetEnabled(visible);
    }

private:
    Engine::UI::Canvas* _canvas;
    Engine::UI::GraphicRaycaster* _raycaster;
};

// An outro clip of `seconds` on its own object.
Common::AnimationData OutroClip(Engine::Scene& scene, const std::string& name, float seconds) {
    auto& animation = scene.CreateGameObject(name).AddComponent<Engine::Animation>();
    Engine::CurveBinding curve{"", Engine::AnimatedProperty::ScaleX,
                               Engine::AnimationCurve::Linear(0.0f, 1.0f, seconds, 1.0f)};
    animation.AddClip(
        std::make_shared<Engine::AnimationClip>(name, std::vector{curve}, Engine::WrapMode::Once, seconds));
    animation.SetDefaultClip(name);
    return Common::AnimationData{&animation, name};
}

template <typename T>
Engine::Result<bool> Check(const Engine::Result<T>& result) {
    if (!result)
        return Engine::Result<bool>::Failure(result.Error());
    return Engine::Result<bool>::Success(true);
}

}  // namespace

Engine::Result<std::unique_ptr<VarnelGame>> VarnelGame::Create(const VarnelGameSettings& settings) {
    std::unique_ptr<VarnelGame> game(new VarnelGame());
    auto built = game->Build(settings);
    if (!built)
        return Engine::Result<std::unique_ptr<VarnelGame>>::Failure(built.Error());
    return Engine::Result<std::unique_ptr<VarnelGame>>::Success(std::move(game));
}

VarnelGame::~VarnelGame() {
    _userSubscription.Dispose();
    _progressSubscription.Dispose();
    _levelSubscriptions.Dispose();
    _viewContainers.clear();
    _sceneContainer.reset();
    _application.reset();
}

int VarnelGame::Credits() const {
    return _user ? _user->Credits() : 0;
}

Engine::Scene& VarnelGame::Scene() {
    return _game->Scene();
}

Engine::Result<bool> VarnelGame::Build(const VarnelGameSettings& settings) {
    const std::filesystem::path& content = settings.contentDirectory;
    auto applicationConfig = Common::ApplicationConfigLoader::Load(content);
    if (auto ok = Check(applicationConfig); !ok)
        return ok;
    _applicationConfig = std::make_shared<Common::ApplicationConfig>(applicationConfig.Value());

    auto physic = PhysicConfigLoader::FromFile(content / "physics" / "physic-config.json");
    if (auto ok = Check(physic); !ok)
        return ok;
    _physicConfig = std::make_unique<PhysicConfig>(physic.Value());
    auto color = ColorPropagationConfigLoader::FromFile(content / "physics" / "color-propagation.json");
    if (auto ok = Check(color); !ok)
        return ok;
    _colorConfig = std::make_unique<ColorPropagationConfig>(color.Value());
    auto pools = LevelPoolsLoader::FromFile(content / "levels" / "catalogue.json", content / "levels");
    if (auto ok = Check(pools); !ok)
        return ok;
    _pools = pools.Value();

    // The layout falls back to its defaults (and an empty screen) rather than stopping the game.
    auto layout = ViewLayout::FromFile(content / ViewLayout::RelativePath);
    if (layout)
        _layout = layout.Value();
    else
        Engine::Log::Error(layout.Error());

    auto templates = TemplateLibrary::FromDirectory(content / "templates");
    if (auto ok = Check(templates); !ok)
        return ok;

    if (!Localization::LocalizationManager::Instance().LoadDirectory(content / "localization"))
        Engine::Log::Error("The localisation tables could not be read: the texts show their keys");

    GameSceneSettings sceneSettings;
    ApplySceneTemplate(templates.Value().scene, sceneSettings);
    sceneSettings.spawner.doubleSpeed = settings.fast;
    _game = std::make_unique<GameScene>(*_physicConfig, *_colorConfig, sceneSettings);
    TemplateLibrary::Build(templates.Value(), *_game, *_physicConfig, *_colorConfig);

    // The finger's way in: pointer events on the launcher, its records to the ball.
    _launcher = &_game->Scene().CreateGameObject("Launcher").AddComponent<EventLauncherController>();
    PlayerBehaviour& ball = _game->Player();
    _launcher->AddListener([&ball](const LaunchData& data) { ball.SetLaunchData(data); });
    BuildViews(content);

    _backKey = settings.backKey ? settings.backKey : std::make_shared<Android::BackKeySource>();
    InstallScene(settings);
    return Engine::Result<bool>::Success(true);
}

void VarnelGame::BuildViews(const std::filesystem::path& content) {
    Engine::Scene& scene = _game->Scene();
    ViewAssets assets;
    // Missing pictures or clips leave plain colours and still screens, not a stopped game.
    if (auto panels = Engine::UI::SpriteAtlas::Load(content / "ui" / "panels.json"))
        assets.panels = panels.Value();
    else
        Engine::Log::Error(panels.Error());
    if (auto icons = Engine::UI::SpriteAtlas::Load(content / "ui" / "icons.json"))
        assets.icons = icons.Value();
    else
        Engine::Log::Error(icons.Error());
    if (auto clips = Engine::AnimationClip::Load(content / ViewLayout::AnimationsRelativePath))
        assets.clips = clips.Value();
    else
        Engine::Log::Error(clips.Error());
    assets.ballCounter = &_game->BallCounter();
    assets.launcher = _launcher;
    _builder = std::make_unique<ViewBuilder>(scene, _layout, std::move(assets));

    std::vector<Views::View> list;
    for (const char* name : ViewNames) {
        BuiltView view = _builder->Build(name);
        // The simulated video sits over every other view.
        if (view.name == "Rewarded")
            view.canvas->SetSortingOrder(10);
        Views::ViewBehaviourSettings behaviourSettings;
        behaviourSettings.raycasters.push_back(view.root->GetComponent<Engine::UI::GraphicRaycaster>());
        auto& behaviour = view.root->AddComponent<Views::ViewBehaviour>(behaviourSettings);
        list.push_back({view.canvas, &_game->Camera(), &behaviour});
        _views.push_back(std::move(view));
    }
    _viewManager =
        &scene.CreateGameObject("ViewManager").AddComponent<Views::ViewManager>(list, ViewIds::Splash);
}

Engine::GameObject* VarnelGame::FindElement(const std::string& name) const {
    const int current = _viewManager->CurrentView();
    if (current >= 0 && current < static_cast<int>(_views.size())) {
        auto it = _views[static_cast<std::size_t>(current)].elements.find(name);
        if (it != _views[static_cast<std::size_t>(current)].elements.end())
            return it->second;
    }
    for (const BuiltView& view : _views)
        if (auto it = view.elements.find(name); it != view.elements.end())
            return it->second;
    return nullptr;
}

const Engine::UI::Text* VarnelGame::LabelOf(const std::string& name) const {
    Engine::GameObject* element = FindElement(name);
    if (element == nullptr)
        return nullptr;
    Engine::Transform* label = element->Transform().Find(name + "Label");
    return label != nullptr ? label->GameObject().GetComponent<Engine::UI::Text>() : nullptr;
}

Common::UI::AnimationPreClickButton* VarnelGame::TappableButton(const std::string& name) const {
    for (const BuiltView& view : _views) {
        auto it = view.elements.find(name);
        if (it == view.elements.end() || !view.canvas->Enabled())
            continue;
        auto* raycaster = view.root->GetComponent<Engine::UI::GraphicRaycaster>();
        auto* button = it->second->GetComponent<Common::UI::AnimationPreClickButton>();
        if (button != nullptr && raycaster->Enabled() && it->second->ActiveInHierarchy() &&
            button->IsInteractable())
            return button;
    }
    return nullptr;
}

void VarnelGame::InstallScene(const VarnelGameSettings& settings) {
    _application = std::make_unique<Di::Container>();
    ApplicationInstaller applicationInstaller(_applicationConfig);
    _application->Install(applicationInstaller);
    if (!_application->Start())
        Engine::Log::Error("The application context could not start");

    _sceneContainer = _application->CreateSubContainer();
    Di::Container& scene = *_sceneContainer;
    scene.Bind<Rx::CompositeDisposable>().AsSingle();
    scene.Bind<Engine::IUrlOpener>().FromInstance(
        settings.urlOpener
            ? settings.urlOpener
            : std::shared_ptr<Engine::IUrlOpener>(std::make_shared<Engine::HeadlessUrlOpener>()));
    scene.Bind<Engine::IShareSheet>().FromInstance(
        settings.shareSheet
            ? settings.shareSheet
            : std::shared_ptr<Engine::IShareSheet>(std::make_shared<Engine::HeadlessShareSheet>()));

    // Every named control of the views, under its name, as the settings and ads wiring find them.
    auto viewManagerBlocker = Borrowed<Common::IRaycastBlocker>(_viewManager);
    Common::UI::ButtonList rateButtons;
    for (const BuiltView& view : _views) {
        for (const auto& [name, object] : view.elements) {
            if (auto* toggle = object->GetComponent<Common::UI::ImprovedToggle>()) {
                scene.Bind<Common::UI::IToggle>().WithId(name).FromInstance(
                    Borrowed<Common::UI::IToggle>(toggle));
            } else if (auto* button = object->GetComponent<Common::UI::AnimationPreClickButton>()) {
                button->SetRaycastBlocker(viewManagerBlocker);
                if (view.name == "Settings" || view.name == "Rewarded")
                    scene.Bind<Common::UI::IButton>().WithId(name).FromInstance(
                        Borrowed<Common::UI::IButton>(button));
            }
        }
    }
    // Controls the settings wiring expects that this screen does not show: never clicked.
    for (const char* absent : {"ButtonContact", "ButtonShare", "ButtonOtherApps"}) {
        if (FindElement(absent) != nullptr)
            continue;
        Engine::GameObject& hidden = _game->Scene().CreateGameObject(absent);
        hidden.SetActive(false);
        scene.Bind<Common::UI::IButton>().WithId(absent).FromInstance(
            Borrowed<Common::UI::IButton>(&hidden.AddComponent<Common::UI::AnimationPreClickButton>(
                Common::UI::PreClickSettings{}, absent)));
    }
    scene.Bind<Common::UI::ButtonList>().WithId("ButtonRateMe").FromInstance(rateButtons);

    Common::User::UserInstaller userInstaller;
    userInstaller.bindHintByClick = false;
    userInstaller.bindHintByClickSimple = false;
    scene.Install(userInstaller);
    Views::ViewManagerInstaller viewManagerInstaller(*_viewManager, _backKey);
    scene.Install(viewManagerInstaller);

    const BuiltView& rewarded = _views[ViewIds::Rewarded];
    scene.Bind<Ads::IRewardedPlaceholder>().FromInstance(
        std::shared_ptr<Ads::IRewardedPlaceholder>(std::make_shared<RewardedOverlay>(
            rewarded.canvas, rewarded.root->GetComponent<Engine::UI::GraphicRaycaster>())));
    Ads::FlowAdsPlaceholderInstaller adsInstaller;
    scene.Install(adsInstaller);

    scene.Bind<IViewRequester>().FromInstance(
        std::shared_ptr<IViewRequester>(std::make_shared<ViewRequester>(*_viewManager)));
    auto themes = Theme::ThemeDefinitionLoader::FromDirectory(settings.contentDirectory / "themes");
    auto themeList = std::make_shared<Theme::ThemeList>();
    if (themes)
        *themeList = themes.Value();
    else
        Engine::Log::Error(themes.Error());
    scene.Bind<Theme::ThemeList>().FromInstance(themeList);

    auto button = [this](const char* name) {
        auto* object = FindElement(name);
        auto* found = object ? object->GetComponent<Common::UI::AnimationPreClickButton>() : nullptr;
        return Borrowed<Common::UI::IButton>(found);
    };
    VarnelFlowInstaller::Authored authored;
    authored.gameDesign = _pools;
    authored.spawner = std::make_shared<RuntimeLevelSpawner>(_game->Spawner());
    authored.endOfGameDuration = settings.endOfGameDuration;
    authored.endOfGameForceQuitButtons = {button("ButtonNext"), button("ButtonSkip")};
    authored.endOfGameRewardedButtons = {button("ButtonDouble"), button("ButtonContinue")};
    Engine::Scene& gameScene = _game->Scene();
    auto win = OutroClip(gameScene, "EndOfGameWin", 0.5f);
    authored.endOfGameWinOutro = std::make_shared<AnimationDataOutro>(win);
    authored.endOfGameWinDoubleOutro = std::make_shared<AnimationDataOutro>(win);
    authored.endOfGameLooseOutro =
        std::make_shared<AnimationDataOutro>(OutroClip(gameScene, "EndOfGameLoose", 0.5f));
    auto bonus = Theme::ThemeDefinitionLoader::FromDirectory(settings.contentDirectory / "themes" / "bonus");
    authored.bonusTheme = bonus && !bonus.Value().empty()
                              ? std::make_shared<Theme::ThemeDefinition>(*bonus.Value().front())
                              : std::make_shared<Theme::ThemeDefinition>();
    scene.Bind<IPlayableAnimation>()
        .WithId("StrikeAnimation")
        .FromInstance(std::shared_ptr<IPlayableAnimation>(_strikes));
    if (settings.levelDebug)
        scene.Bind<LevelDebugOptions>().FromInstance(settings.levelDebug);
    if (settings.themeDebug)
        scene.Bind<Theme::ThemeDebugOptions>().FromInstance(settings.themeDebug);
    VarnelFlowInstaller flowInstaller(authored);
    scene.Install(flowInstaller);
    // Play, currency and advertising told to analytics.
    Analytics::AnalyticsInstaller analyticsInstaller;
    scene.Install(analyticsInstaller);

    _userSubscription = _application->Resolve<Common::User::IUserLoggedStream>()->Subscribe(
        [this](const std::shared_ptr<Common::User::User>& user) { _user = user; });
    if (!scene.Start())
        Engine::Log::Error("The game scene's context could not start");
    // The screens' live texts, markers and countdowns take their streams and start showing them.
    _builder->InjectDisplays(scene);
    _builder.reset();
    // The progression is stored as its stream is consumed, and the arrival on the board counts a
    // try as its stream is: no screen shows either, so the game listens itself. Every other level
    // stream has its displays.
    _progressSubscription =
        scene.Resolve<Common::User::IUserProgressStream>()->Subscribe([](std::int32_t) {});
    _levelSubscriptions.Add(scene.Resolve<Common::LevelDesign::ILevelBeginStream>()->Subscribe(
        [](const Common::LevelDesign::LevelStartData&) {}));
    scene.Inject(_game->Spawner());

    // Navigation authored per view: the home screen opens the board and the settings; the
    // settings go back where they came from, by button or back key.
    auto elements = [this](int view, std::initializer_list<const char*> names) {
        std::vector<Engine::GameObject*> out;
        for (const char* name : names) {
            auto it = _views[static_cast<std::size_t>(view)].elements.find(name);
            if (it != _views[static_cast<std::size_t>(view)].elements.end())
                out.push_back(it->second);
        }
        return out;
    };
    for (std::size_t i = 0; i < _views.size(); ++i) {
        Views::ViewInstallerSettings viewSettings;
        viewSettings.introAnimations = _views[i].intro;
        viewSettings.idleAnimations = _views[i].idle;
        const int id = static_cast<int>(i);
        if (id == ViewIds::Gameboard) {
            viewSettings.viewAccessButtons = elements(ViewIds::Splash, {"ButtonPlay"});
            viewSettings.useSimpleAccess = true;
        } else if (id == ViewIds::Settings) {
            viewSettings.viewAccessButtons = elements(ViewIds::Splash, {"ButtonSettings"});
            viewSettings.useSimpleAccess = true;
            viewSettings.backButtons = elements(ViewIds::Settings, {"ButtonBack"});
            viewSettings.useSimpleBack = true;
            viewSettings.androidBackMakeBack = true;
        }
        auto container = _sceneContainer->CreateSubContainer();
        Views::ViewInstaller installer(*_views[i].root->GetComponent<Views::ViewBehaviour>(), viewSettings);
        container->Install(installer);
        if (!container->Start())
            Engine::Log::ErrorFormat("The view {0} could not start", _views[i].name);
        _viewContainers.push_back(std::move(container));
    }
}
