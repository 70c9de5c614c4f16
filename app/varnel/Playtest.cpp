/*
 * Plays one platform from the content folder in a scene of its own, and replaces that whole scene
 * for a restart, a mirror image or an edited file. Create loads the content and plays it once;
 * Attach then ties the object to a frame loop. Keys only set flags: the input hook fires a pending
 * bot shot when the ball is ready, and the end-of-frame hook looks for changed files and carries
 * out a pending restart. Both kinds of reload end in Play, which swaps scene, recorder, content
 * and status text together. Pointers go straight to the launcher of the current scene.
 */
#include "app/varnel/Playtest.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/Catalogue/LevelPoolsLoader.h"
#include "game/Content/ColorPropagationConfigLoader.h"
#include "game/Content/LevelDefinitionLoader.h"
#include "game/Content/PhysicConfigLoader.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "game/Flow/Interfaces/IBonusThemeTrigger.h"
#include "game/Flow/Interfaces/ILevelCompleteWrapper.h"
#include "game/Flow/Interfaces/ILevelFailedWrapper.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/IPlayableAnimation.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Scene/ContentBundle.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

namespace Varnel {

// The level flow around the platform, reduced to log lines: a playtest has no screens.
struct Playtest::Recorder final : public ILevelProgressStream,
                                  public IArcadeScoreStream,
                                  public ILevelCompleteWrapper,
                                  public ILevelFailedWrapper,
                                  public IBonusThemeTrigger,
                                  public IPlayableAnimation {
    // The empty overrides accept calls the level flow makes but a playtest has no use for.
    void Start(int) override {}
    void Progress(float) override {}
    void Score(int) override {}
    void ScoreTmp(int) override {}
    void ValidateTmp() override {}
    void Complete(std::int32_t) override { Engine::Log::Info("playtest: platform cleared (R: again)"); }
    void Failed() override { Engine::Log::Info("playtest: out of balls (R: again)"); }
    void BonusTheme() override {}
    void Play(bool) override { Engine::Log::Info("playtest: strike"); }
    // Nothing is ever sent to a subscriber here, so there is no subscription to keep and the
    // disposable is empty.
    Rx::Disposable Subscribe(Rx::ObserverPtr<LevelProgressData>) override { return {}; }
    Rx::Disposable Subscribe(Rx::ObserverPtr<ScoreData>) override { return {}; }
    using ILevelProgressStream::Subscribe;
};

Playtest::Playtest(const PlaytestSettings& settings) : _settings(settings) {}

// The hooks capture this, so they must leave the loop before the object goes. An attached loop
// must therefore still exist at this point.
Playtest::~Playtest() {
    Detach();
}

Engine::Result<std::unique_ptr<Playtest>> Playtest::Create(const PlaytestSettings& settings) {
    using R = Engine::Result<std::unique_ptr<Playtest>>;
    // Checked before LoadContent makes the name part of a file path.
    if (!LevelPoolsLoader::IsValidPlatformName(settings.platform))
        return R::Failure(fmt::format("--platform: bad platform name \"{0}\"", settings.platform));
    std::unique_ptr<Playtest> playtest(new Playtest(settings));
    // Taken before the load, so that a file edited while the content is being read differs from
    // these stamps and is picked up by a later look.
    playtest->ContentChanged();  // the first look: what is there now
    auto content = playtest->LoadContent();
    if (!content)
        return R::Failure(content.Error());
    playtest->Play(std::make_unique<Content>(std::move(content).Value()));
    return R::Success(std::move(playtest));
}

// Fills a local Content and returns at the first file that fails. _content is not touched, so a
// failed load leaves the platform being played as it was.
Engine::Result<Playtest::Content> Playtest::LoadContent() const {
    using R = Engine::Result<Content>;
    const std::filesystem::path& root = _settings.contentDirectory;
    Content content;
    auto physics = PhysicConfigLoader::FromFile(root / ContentBundle::PhysicsPath);
    if (!physics)
        return R::Failure(physics.Error());
    content.physics = physics.Value();
    auto colors = ColorPropagationConfigLoader::FromFile(root / ContentBundle::ColorPropagationPath);
    if (!colors)
        return R::Failure(colors.Error());
    content.colors = colors.Value();
    auto templates = TemplateLibrary::FromDirectory(root / ContentBundle::TemplatesPath);
    if (!templates)
        return R::Failure(templates.Error());
    content.templates = std::move(templates).Value();
    auto platform =
        LevelDefinitionLoader::FromFile(root / ContentBundle::LevelsPath / (_settings.platform + ".json"));
    if (!platform)
        return R::Failure(platform.Error());
    content.platform = std::make_shared<LevelDefinition>(std::move(platform).Value());
    return R::Success(std::move(content));
}

void Playtest::Play(std::unique_ptr<Content> content) {
    // The new scene is built completely while the old one still exists; the members change over
    // only further down.
    BootstrappedScene next = SceneBootstrap::Build(content->physics, content->colors, content->templates);
    auto recorder = std::make_shared<Recorder>();
    PhysicsSpawner& spawner = next.game->Spawner();
    // One recorder fills every role the spawner reports to, the strike animation included; the
    // bonus animation and the crash reporter are left out.
    spawner.Init(recorder, recorder, recorder, nullptr, nullptr, recorder, recorder,
                 Di::OptionalId<"StrikeAnimation", IPlayableAnimation>(recorder),
                 Di::OptionalId<"BonusAnimation", IPlayableAnimation>(nullptr),
                 Di::Optional<ICrashReporter>(nullptr));
    std::shared_ptr<LevelDefinition> played = content->platform;
    if (_mirrored) {
        // The mirror is made on a copy. SetInvert on the shared definition would also change the
        // one kept in _content, and the next toggle could not return to the original.
        played = std::make_shared<LevelDefinition>(*content->platform);
        played->SetInvert(true);
    }
    const std::vector<std::shared_ptr<LevelDefinition>> levels{played};
    spawner.LoadLevels(0, levels, _settings.balls);

    // The status line, over the platform: which platform, and the last load's error.
    Engine::GameObject& canvas = Engine::UI::CreateCanvas(next.game->Scene(), "PlaytestStatus");
    Engine::GameObject& line = Engine::UI::CreateUiElement(canvas, "Status", {0.0f, 0.0f}, true);
    auto& text = line.AddComponent<Engine::UI::Text>();
    text.SetFontSize(34.0f);
    text.SetWordWrapping(true);
    text.SetAlignment(Engine::UI::HorizontalAlignment::Left, Engine::UI::VerticalAlignment::Top);

    // The loop must let go of the old scene before the assignment to _scene destroys it.
    Engine::Scene* old = _scene.game ? &_scene.game->Scene() : nullptr;
    if (_loop != nullptr && old != nullptr)
        _loop->RemoveScene(*old);
    _scene = std::move(next);  // the old scene goes here
    _recorder = std::move(recorder);
    _content = std::move(content);
    // Set before ShowError writes the status line, because the previous text belonged to the old
    // scene.
    _status = &text;
    // Touches begun on the old launcher do not carry over: a finger still down is ignored until it
    // presses again.
    _touches.clear();
    _objectCount = spawner.NbObjectToCollide();
    // The first play, made by Create, counts too, so this is 1 before any reload.
    ++_loads;
    _error.clear();
    ShowError("");
    // During Create there is no loop yet; Attach adds the scene later and does not call
    // _sceneChanged for it.
    if (_loop != nullptr) {
        _loop->AddScene(_scene.game->Scene());
        if (_sceneChanged)
            _sceneChanged(_scene.game->Scene());
    }
    Engine::Log::InfoFormat("playtest: {0}{1}: {2} objects", _settings.platform,
                            _mirrored ? " (mirrored)" : "", _objectCount);
}

// An empty error means a good state: white text with the name and keys only. Otherwise the error
// follows on a second line and the whole text turns red. A mirrored platform "a/b" starts the line
// with "a/b (mirrored)".
void Playtest::ShowError(std::string error) {
    _error = std::move(error);
    if (_status == nullptr)
        return;
    std::string text = fmt::format("{0}{1}   R restart  M mirror  B bot shot", _settings.platform,
                                   _mirrored ? " (mirrored)" : "");
    if (!_error.empty())
        text += "\n" + _error;
    _status->SetText(text);
    _status->SetColor(_error.empty() ? Engine::Color::White() : Engine::Color{1.0f, 0.35f, 0.3f, 1.0f});
}

// The reference holds only until the next Play, which destroys this scene.
Engine::Scene& Playtest::Scene() {
    return _scene.game->Scene();
}

void Playtest::Attach(Engine::FrameLoop& loop, SceneChanged sceneChanged) {
    // Attaching again first undoes the earlier attachment, so the hooks never run twice in a
    // frame.
    Detach();
    _loop = &loop;
    _sceneChanged = std::move(sceneChanged);
    loop.AddScene(Scene());
    _hooks.push_back(loop.AddHook(Engine::FramePhase::Input, [this] { BeforeUpdate(); }));
    _hooks.push_back(loop.AddHook(Engine::FramePhase::EndOfFrame, [this] { EndOfFrame(); }));
}

void Playtest::Detach() {
    if (_loop == nullptr)
        return;
    for (int hook : _hooks)
        _loop->RemoveHook(hook);
    _hooks.clear();
    if (_scene.game)
        _loop->RemoveScene(Scene());
    _loop = nullptr;
}

// Only marks the wish, so several presses within one frame give a single restart.
void Playtest::Restart() {
    _restartPending = true;
}

void Playtest::ToggleMirror() {
    _mirrored = !_mirrored;
    _restartPending = true;
}

void Playtest::OnLetterKey(char key) {
    switch (key) {
        case 'r':
            Restart();
            break;
        case 'm':
            ToggleMirror();
            break;
        case 'b':
            BotTakesNextShot();
            break;
        default:
            break;
    }
}

void Playtest::OnPointerEvent(const Engine::PointerEvent& event) {
    // Looked up for each event, since a reload replaces the launcher along with the scene.
    EventLauncherController& launcher = *_scene.launcher;
    switch (event.phase) {
        case Engine::PointerPhase::Down: {
            auto [it, added] = _touches.insert_or_assign(
                event.pointerId, Engine::PointerEventData(event.position, nullptr, event.pointerId));
            launcher.OnPointerDown(it->second);
            break;
        }
        case Engine::PointerPhase::Move:
            if (auto touch = _touches.find(event.pointerId); touch != _touches.end()) {
                touch->second.MoveTo(event.position);
                launcher.OnDrag(touch->second);
            }
            break;
        case Engine::PointerPhase::Up:
        case Engine::PointerPhase::Cancel:
            if (auto touch = _touches.find(event.pointerId); touch != _touches.end()) {
                // A cancelled touch launches nothing: a drag of no length before it ends.
                touch->second.MoveTo(event.phase == Engine::PointerPhase::Cancel
                                         ? touch->second.PressPosition()
                                         : event.position);
                if (event.phase == Engine::PointerPhase::Cancel)
                    launcher.OnDrag(touch->second);
                launcher.OnEndDrag(touch->second);
                _touches.erase(touch);
            }
            break;
    }
}

// The bot's shot, once the ball waits for one and no finger is on it.
void Playtest::BeforeUpdate() {
    if (!_botShotPending || !_touches.empty())
        return;
    PhysicsSpawner& spawner = _scene.game->Spawner();
    PlayerBehaviour& ball = _scene.game->Player();
    // The request stays pending when the ball is not ready, and is tried again at the next frame's
    // input phase.
    if (!spawner.Simulating() || spawner.Launched() || !ball.DragEnabled())
        return;
    BotView view = Bot::ViewOf(_content->physics, _scene.launcher->ScaleFactor(),
                               glm::vec2(Engine::Screen::Width(), Engine::Screen::Height()));
    view.ball = ball.Transform().Position();
    view.collectibles = Bot::Targets(spawner, _scratch, view.targets);
    // The bot shoots through the same launcher as a finger does, which is why a held touch makes
    // it wait above.
    _bot.Play(_bot.AimOrForward(view), *_scene.launcher);
    _botShotPending = false;
}

// Reloads between frames, never while the scene runs.
void Playtest::EndOfFrame() {
    ++_frames;
    // The folder is scanned last, only on frames that are due: with watchEveryFrames at 10, frames
    // 10, 20, 30 and so on. The max keeps a setting of 0 from dividing by zero.
    if (_settings.watch && _frames % std::max(1, _settings.watchEveryFrames) == 0 && ContentChanged()) {
        auto content = LoadContent();
        if (!content) {
            // The last good platform keeps playing; the error stays on screen until a good edit.
            Engine::Log::ErrorFormat("playtest: {0}", content.Error());
            // ContentChanged has already stored the new stamps, so the same broken file is not
            // loaded again each time; the next attempt waits for another change.
            ShowError(content.Error());
            return;
        }
        Play(std::make_unique<Content>(std::move(content).Value()));
        // This reload already started the platform afresh, with the current _mirrored, so a
        // restart asked for in the same frame is covered.
        _restartPending = false;
        return;
    }
    if (_restartPending) {
        _restartPending = false;
        // Play takes ownership and replaces _content, so it gets a copy. The files are not read
        // again, and the copy shares the same platform definition.
        Play(std::make_unique<Content>(*_content));
    }
}

bool Playtest::ContentChanged() {
    std::map<std::string, std::pair<std::int64_t, std::uintmax_t>> stamps;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the walk just
    // ends and the stamps gathered so far are compared.
    for (std::filesystem::recursive_directory_iterator it(_settings.contentDirectory, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError))
            continue;
        const auto time = it->last_write_time(fileError).time_since_epoch().count();
        const auto size = it->file_size(fileError);
        stamps.emplace(it->path().generic_string(), std::make_pair(static_cast<std::int64_t>(time), size));
    }
    // Added and removed files change the set of paths, edits change time or size. The map is
    // sorted by path, so the order in which the folder is listed does not matter.
    const bool changed = stamps != _stamps;
    _stamps = std::move(stamps);
    return changed;
}

}  // namespace Varnel
