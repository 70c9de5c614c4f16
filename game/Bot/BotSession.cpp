/*
 * Plays one platform from loading to its end in a freshly built scene and reports shots, score,
 * events and outcome. Play and Replay share Run, which takes gestures from a bot or, when the bot
 * is null, from recorded shots. Each turn of its loop may send one gesture to the launcher, then
 * advances the scene by one fixed step and checks whether the ball has come to rest. The spawner
 * reports to a RunRecorder, whose flags also end the loop. Run changes the engine's shared clock
 * and screen size and resets them on leaving, so two runs must not overlap.
 */
#include "game/Bot/BotSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "game/Flow/Interfaces/IBonusThemeTrigger.h"
#include "game/Flow/Interfaces/ILevelCompleteWrapper.h"
#include "game/Flow/Interfaces/ILevelFailedWrapper.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Level/LevelDefinition.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/IPlayableAnimation.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Runtime/SceneBootstrap.h"
#include "game/Runtime/SceneTemplateSettings.h"

#include <fmt/format.h>

#include <cmath>
#include <numeric>
#include <utility>

namespace {

// The level flow as the runtime sees it, reduced to a log of what happened and when.
class RunRecorder final : public ILevelProgressStream,
                          public IArcadeScoreStream,
                          public ILevelCompleteWrapper,
                          public ILevelFailedWrapper,
                          public IBonusThemeTrigger,
                          public IPlayableAnimation {
public:
    void Start(int) override {}
    void Progress(float) override {}
    void Score(int value) override {
        score += value;
        Add("score", value);
    }
    void ScoreTmp(int value) override {
        score += value;
        Add("points", value);
    }
    // ScoreTmp has already added its points to the total; adding them here would count them twice.
    void ValidateTmp() override {}
    void Complete(std::int32_t) override {
        completed = true;
        Add("complete");
    }
    void Failed() override {
        failed = true;
        Add("failed");
    }
    void BonusTheme() override {}
    void Play(bool) override {
        strike = true;
        Add("strike");
    }
    Rx::Disposable Subscribe(Rx::ObserverPtr<LevelProgressData>) override { return {}; }
    Rx::Disposable Subscribe(Rx::ObserverPtr<ScoreData>) override { return {}; }
    using ILevelProgressStream::Subscribe;

    // An entry is the frame, the event and perhaps a value, such as "12 score 50". Run sets
    // `frame` before the step, so events raised during it carry the right number.
    void Add(const char* what) { events.push_back(fmt::format("{0} {1}", frame, what)); }
    void Add(const char* what, int value) {
        events.push_back(fmt::format("{0} {1} {2}", frame, what, value));
    }

    int frame = 0;
    int score = 0;
    bool completed = false;
    bool failed = false;
    bool strike = false;
    std::vector<std::string> events;
};

}  // namespace

double RunResult::MeanStepsPerShot() const {
    if (stepsPerShot.empty())
        return 0.0;
    // The 0.0 start value makes the sum a double: 100 and 151 steps average 125.5, not 125.
    return std::accumulate(stepsPerShot.begin(), stepsPerShot.end(), 0.0) /
           static_cast<double>(stepsPerShot.size());
}

BotSession::BotSession(const PhysicConfig& physicConfig, const ColorPropagationConfig& colorConfig,
                       TemplateSet templates, const BotSessionSettings& settings)
    : _physicConfig(physicConfig),
      _colorConfig(colorConfig),
      _templates(std::move(templates)),
      _settings(settings) {}

BotSession::~BotSession() = default;

RunResult BotSession::Play(const std::shared_ptr<LevelDefinition>& platform, int balls, Bot& bot) {
    return Run(platform, balls, &bot, {});
}

RunResult BotSession::Replay(const std::shared_ptr<LevelDefinition>& platform, int balls,
                             std::span<const ShotRecord> shots) {
    return Run(platform, balls, nullptr, shots);
}

RunResult BotSession::Run(const std::shared_ptr<LevelDefinition>& platform, int balls, Bot* bot,
                          std::span<const ShotRecord> recorded) {
    RunResult result;
    // A null platform gives an empty result before the clock or screen is touched.
    if (platform == nullptr)
        return result;
    Engine::Time::Reset();
    const glm::ivec2 previousScreen(Engine::Screen::Width(), Engine::Screen::Height());
    Engine::Screen::SetResolution(_settings.screen.x, _settings.screen.y);
    BootstrappedScene scene = SceneBootstrap::Build(_physicConfig, _colorConfig, _templates);
    GameScene& game = *scene.game;
    EventLauncherController& launcher = *scene.launcher;
    PlayerBehaviour& ball = game.Player();

    auto recorder = std::make_shared<RunRecorder>();
    PhysicsSpawner& spawner = game.Spawner();
    // Only the strike animation gets the recorder, so its Play can set `strike` without asking
    // which animation was started.
    spawner.Init(recorder, recorder, recorder, nullptr, nullptr, recorder, recorder,
                 Di::OptionalId<"StrikeAnimation", IPlayableAnimation>(recorder),
                 Di::OptionalId<"BonusAnimation", IPlayableAnimation>(nullptr),
                 Di::Optional<ICrashReporter>(nullptr));

    double now = 0.0;
    const double step = _physicConfig.FixedTime();
    // Time moves by the physics step and not by the real clock, so a run does not depend on the
    // machine's speed. Destroyed objects are flushed last, after both updates have finished with
    // them.
    auto frame = [&] {
        now += step;
        Engine::Time::BeginFrame(step, now);
        game.Scene().Update();
        game.Scene().LateUpdate();
        game.Scene().FlushDestroyed();
    };
    frame();  // the first frame runs before any platform, as in the game
    const std::vector<std::shared_ptr<LevelDefinition>> levels{platform};
    spawner.LoadLevels(0, levels, balls);
    // Read straight after loading, before a shot can change the counts; later a count of zero
    // could simply mean that everything was hit.
    result.bonus = spawner.NbObjectToCollide() == 0;
    const std::size_t collectibles = spawner.CollectibleCount();

    // Forces, scale and screen stay fixed for the run; the ball, the targets and their kind are
    // filled in anew before each bot shot.
    BotView view = Bot::ViewOf(_physicConfig, launcher.ScaleFactor(), glm::vec2(_settings.screen));
    std::vector<Engine::GameObject*> scratch;
    std::size_t nextRecorded = 0;
    int readyFrames = 0;
    bool wasLaunched = false;

    for (int f = 0; f < _settings.maxFrames && !recorder->completed && !recorder->failed; ++f) {
        recorder->frame = f;
        const bool ready = spawner.Simulating() && !spawner.Launched() && ball.DragEnabled();
        // Counts ready frames in a row; one unready frame starts it over. With thinkFrames at 10
        // the bot shoots on the eleventh. A refused shot does not reset it, so the bot tries again
        // on the next frame if the ball is still ready.
        readyFrames = ready ? readyFrames + 1 : 0;
        std::optional<BotShot> shot;
        if (ready && bot != nullptr && readyFrames > _settings.thinkFrames) {
            view.ball = ball.Transform().Position();
            view.collectibles = Bot::Targets(spawner, scratch, view.targets);
            shot = bot->AimOrForward(view);
        } else if (bot == nullptr && nextRecorded < recorded.size() && recorded[nextRecorded].step == f) {
            // A recorded shot is sent on its exact frame, whether or not the ball is ready. Steps
            // must strictly increase: with 40 followed by 40, the second never matches again and
            // holds back all that come after it. The target is left at zero, as Play does not use
            // it.
            shot = BotShot{recorded[nextRecorded].press, recorded[nextRecorded].release, {}};
            ++nextRecorded;
        }
        if (shot) {
            // The gesture is handled inside Play, so a lower ball count right after it tells a
            // launch from a refusal.
            const int ballsBefore = spawner.NbBalls();
            if (bot != nullptr)
                bot->Play(*shot, launcher);
            else
                Bot::Play(*shot, launcher, BotSettings{}.dragEvents);
            // Refused gestures are kept as well, with the frame index that Replay matches against.
            result.shots.push_back({f, shot->press, shot->release});
            const bool launched = spawner.NbBalls() < ballsBefore;
            result.ballsUsed += launched ? 1 : 0;
            recorder->Add(launched ? "launch" : "refused");
        }
        frame();
        // Launched before this step and not after it means the shot has just ended. The comparison
        // needs the old value, so `wasLaunched` is updated only afterwards.
        if (wasLaunched && !spawner.Launched()) {
            result.stepsPerShot.push_back(spawner.SimulationStep());
            recorder->Add("rest", spawner.SimulationStep());
        }
        wasLaunched = spawner.Launched();
        result.frames = f + 1;
    }
    // If the platform ends while the ball is still launched, the loop stops before seeing it come
    // to rest, so that last shot is added here. A shot cut off by maxFrames is left out, since its
    // length would be arbitrary.
    if (wasLaunched && (recorder->completed || recorder->failed))
        result.stepsPerShot.push_back(spawner.SimulationStep());

    // A bonus platform is cleared by taking every collectible, and one that had none to begin with
    // does not count as cleared.
    if (result.bonus)
        result.cleared = collectibles > 0 && spawner.CollectibleCount() == 0;
    else
        result.cleared = recorder->completed;
    result.strike = recorder->strike;
    result.score = recorder->score;
    result.events = std::move(recorder->events);
    // Marks a run that hit the frame limit. It carries the number of frames played, so a limit of
    // 600 gives "600 stopped" although the last frame index was 599.
    if (!recorder->completed && !recorder->failed)
        result.events.push_back(fmt::format("{0} stopped", result.frames));
    Engine::Time::Reset();
    Engine::Screen::SetResolution(previousScreen.x, previousScreen.y);
    return result;
}
