// The level runtime at work: one frame of one physics step with N level objects resting on a
// floor, half of them touched (their lasting contacts tested every step), during a shot; and the
// spawn of a 256-object platform from a warm pool. Runtime/Step/N uses the bodies of Bullet/Step/N
// (N unit boxes 1.5 m apart on a static box floor, kept awake), so one run compares them.

#include "support/AllocationCounter.h"
#include "support/BulletScene.h"

#include "engine/core/LayerRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"
#include "game/Launcher/LaunchData.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Level/LevelDefinition.h"
#include "game/Level/PhysicConfig.h"
#include "game/Objects/ColorPropagation.h"
#include "game/Objects/ObjectCollision.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/LevelObjectPool.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Runtime/SceneBootstrap.h"
#include "game/Runtime/TemplateRegistry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr double FrameLength = 0.02;  // s: one physics step per frame
constexpr int WarmUpFrames = 100;
constexpr float FloorSize = 2.0f * Bench::FloorHalfSize;  // the floor of Bullet/Step

using Bench::AllAllocationCount;
using Bench::GridPosition;

void ReportAllocations(benchmark::State& state, const char* name, std::uint64_t before) {
    const auto iterations = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters[name] = static_cast<double>(AllAllocationCount() - before) / iterations;
}

// The level flow, doing nothing.
class NullFlow final : public ILevelProgressStream, public IArcadeScoreStream {
public:
    void Start(int) override {}
    void Progress(float) override {}
    void Score(int) override {}
    void ScoreTmp(int) override {}
    void ValidateTmp() override {}
    Rx::Disposable Subscribe(Rx::ObserverPtr<LevelProgressData>) override { return {}; }
    Rx::Disposable Subscribe(Rx::ObserverPtr<ScoreData>) override { return {}; }
    using ILevelProgressStream::Subscribe;
};

PhysicConfigSettings BenchPhysics() {
    PhysicConfigSettings s;
    s.minForce = 0.1f;
    s.maxForce = 20.0f;
    s.dragScale = 0.05f;
    s.maxVelocity = 40.0f;
    s.ballSize = 1.0f;
    s.explosionLifetime = 10;
    s.explosionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    s.touchedLifeTime = 1 << 28;  // touched objects stay for the whole run
    s.touchedEffectPrecede = 5;
    s.playerDragOvertime = Engine::AnimationCurve::Linear(0.0f, 0.1f, 10.0f, 1.0f);
    s.playerDragOvertimeScale = 0.02f;
    s.maxSimulationDuration = 1 << 30;  // the shot never ends
    return s;
}

// A game scene whose floor is a static box like Bullet/Step's, with a template of level box.
struct BenchGame {
    BenchGame()
        : physicConfig(BenchPhysics()),
          colors(ColorPropagationSettings{0.2f, 0.3f, 0.1f, 0.5f, {0.5f, 0.25f}}) {
        GameSceneSettings settings;
        settings.physics.sleepLinearVelocity = 0.0f;  // kept awake, like the Bullet-only scene
        settings.physics.sleepAngularVelocity = 0.0f;
        game = SceneBootstrap::Build(physicConfig, colors, settings, [this](GameScene& scene) {
                   Engine::GameObject& box = scene.CreateTemplate("Box");
                   box.SetLayer(Engine::LayerRegistry::Shared().NameToLayer(GameScene::ObjectLayer));
                   box.AddComponent<Engine::BoxCollider>(glm::vec3(1.0f));
                   box.AddComponent<Engine::Rigidbody>();
                   box.AddComponent<Engine::MeshRenderer>("box");
                   box.AddComponent<ObjectCollision>();
                   box.AddComponent<ColorPropagation>(&colors);
                   Engine::GameObject& slab = scene.CreateTemplate("Slab");
                   slab.AddComponent<Engine::BoxCollider>(glm::vec3(FloorSize, 1.0f, FloorSize));
               }).game;
        // The platform floors are replaced by the slab.
        game->FloorCollider().SetEnabled(false);
        game->OuterMesh().GameObject().GetComponent<Engine::MeshCollider>()->SetEnabled(false);

        auto flow = std::make_shared<NullFlow>();
        game->Spawner().Init(nullptr, nullptr, flow, nullptr, nullptr, flow, nullptr, {}, {}, {});
        _flow = flow;
        Engine::Time::Reset();
        Frame();
    }
    ~BenchGame() { Engine::Time::Reset(); }

    std::shared_ptr<LevelDefinition> Platform(int count) const {
        auto level = std::make_shared<LevelDefinition>();
        level->name = "bench";
        level->spawnPosition = {0.0f, 0.0f, -0.5f * FloorSize + 2.0f};
        level->physicAreaSize = {FloorSize, 20.0f, FloorSize};
        level->levelPath = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
        ObjectReference slab;
        slab.templateName = "Slab";
        slab.position = {0.0f, -0.5f, 0.0f};
        level->parts.push_back(slab);
        for (int i = 0; i < count; ++i) {
            ObjectReference entry;
            entry.templateName = "Box";
            entry.position = GridPosition(i, count);
            level->objects.push_back(entry);
        }
        return level;
    }
    void Load(std::shared_ptr<LevelDefinition> level) {
        _levels.assign(1, std::move(level));
        game->Spawner().LoadLevels(0, _levels, 3);
    }
    void Frame() {
        _now += FrameLength;
        Engine::Time::BeginFrame(FrameLength, _now);
        game->Scene().Update();
        game->Scene().LateUpdate();
        game->Scene().FlushDestroyed();
    }
    // A slow roll along the edge of the floor, touching nothing: the shot runs.
    void Launch() {
        const glm::vec2 start(400.0f, 300.0f);
        const glm::vec2 current = start - glm::vec2(2.0f, 0.0f) / physicConfig.DragScale();
        game->Player().SetLaunchData(LaunchData(start, start, current, nullptr, true, false));
    }
    void TouchEveryOther() {
        std::vector<Engine::GameObject*> objects;
        game->Spawner().SpawnedObjects(objects);
        Engine::Collision ball;
        ball.gameObject = &game->Player().GameObject();
        int n = 0;
        for (Engine::GameObject* object : objects)
            if (auto* oc = object->GetComponent<ObjectCollision>(); oc != nullptr && n++ % 2 == 0)
                oc->OnCollisionEnter(ball);
    }

    PhysicConfig physicConfig;
    ColorPropagationConfig colors;
    std::unique_ptr<GameScene> game;

private:
    std::shared_ptr<NullFlow> _flow;
    std::vector<std::shared_ptr<LevelDefinition>> _levels;
    double _now = 0.0;
};

// Brings a bench game to the state measured: a platform of `count` objects after the warm-up,
// during a shot with half of them touched (`shot`) or while aiming. False when it did not get there.
bool PrepareSteps(BenchGame& bench, int count, bool shot, bool playArea) {
    if (!playArea)
        bench.game->RespawnVolume().GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    bench.Load(bench.Platform(count));
    if (shot) {
        bench.Launch();
        bench.TouchEveryOther();
    }
    for (int i = 0; i < WarmUpFrames; ++i)
        bench.Frame();
    const std::size_t touched = shot ? static_cast<std::size_t>((count + 1) / 2) : 0u;
    return bench.game->Spawner().CollidedCount() == touched && bench.game->Spawner().Launched() == shot;
}

// One frame of one step. `shot`: the ball launched and half the objects touched; otherwise aiming.
// `playArea`: with the trigger volume that bounds the play area (it overlaps every object).
void MeasureSteps(benchmark::State& state, bool shot, bool playArea) {
    BenchGame bench;
    if (!PrepareSteps(bench, static_cast<int>(state.range(0)), shot, playArea))
        state.SkipWithError("the scene is not in the state measured");
    const std::uint64_t before = AllAllocationCount();
    for (auto _ : state)
        bench.Frame();
    ReportAllocations(state, "allocs_per_step", before);
}

// Runtime/Step/N and Bullet/Step/N side by side in one loop: blocks of steps of each, taking turns
// (and turns at going first), so that a machine whose speed drifts from one second to the next
// slows both alike. Counters: each one's time per step and their ratio.
void PairedStep(benchmark::State& state) {
    constexpr int Block = 10;  // steps of one world in a row, as its own benchmark runs them
    const int count = static_cast<int>(state.range(0));
    BenchGame bench;
    Bench::BulletScene bullet(count);
    if (!PrepareSteps(bench, count, true, true))
        state.SkipWithError("the scene is not in the state measured");
    for (int i = 0; i < WarmUpFrames; ++i)
        bullet.Step();
    using Clock = std::chrono::steady_clock;
    Clock::duration runtimeTime{};
    Clock::duration bulletTime{};
    bool runtimeFirst = false;
    for (auto _ : state) {
        runtimeFirst = !runtimeFirst;
        for (int turn = 0; turn < 2; ++turn) {
            const bool runtime = (turn == 0) == runtimeFirst;
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < Block; ++i) {
                if (runtime)
                    bench.Frame();
                else
                    bullet.Step();
            }
            (runtime ? runtimeTime : bulletTime) += Clock::now() - start;
        }
    }
    const double steps = static_cast<double>(state.iterations()) * Block;
    const double runtimeUs = std::chrono::duration<double, std::micro>(runtimeTime).count() / steps;
    const double bulletUs = std::chrono::duration<double, std::micro>(bulletTime).count() / steps;
    state.counters["runtime_us"] = runtimeUs;
    state.counters["bullet_us"] = bulletUs;
    state.counters["runtime_over_bullet"] = bulletUs > 0.0 ? runtimeUs / bulletUs : 0.0;
}

void RuntimeStep(benchmark::State& state) {
    MeasureSteps(state, true, true);
}
void RuntimeAimingStep(benchmark::State& state) {
    MeasureSteps(state, false, true);
}
// Attribution: the same shot without the play-area trigger.
void RuntimeStepWithoutPlayArea(benchmark::State& state) {
    MeasureSteps(state, true, false);
}

void RuntimeSpawn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchGame bench;
    auto platform = bench.Platform(count);
    bench.game->ObjectPool().Prewarm(*bench.game->Templates().Find("Box"), static_cast<std::size_t>(count));
    for (int i = 0; i < 5; ++i) {
        bench.Load(platform);
        bench.Frame();
    }
    std::uint64_t spawnAllocations = 0;
    std::uint64_t bulletAllocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllAllocationCount();
        const std::uint64_t bulletBefore = Bench::BulletAllocationCount();
        bench.Load(platform);
        state.PauseTiming();
        spawnAllocations += AllAllocationCount() - before;
        bulletAllocations += Bench::BulletAllocationCount() - bulletBefore;
        bench.Frame();  // the first step of the platform stays out of the spawn's time
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["allocs_per_spawn"] = static_cast<double>(spawnAllocations) / iterations;
    // Of those, made by Bullet: none while pooled objects come back to the Bullet bodies they kept.
    state.counters["bullet_allocs_per_spawn"] = static_cast<double>(bulletAllocations) / iterations;
}

BENCHMARK(RuntimeStep)->Name("Runtime/Step")->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(RuntimeAimingStep)->Name("Runtime/AimingStep")->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(RuntimeStepWithoutPlayArea)
    ->Name("Runtime/StepWithoutPlayArea")
    ->Arg(512)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PairedStep)->Name("Runtime/PairedStep")->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(RuntimeSpawn)->Name("Runtime/Spawn")->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
