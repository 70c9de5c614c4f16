// The cost of the designers' tools: loading the authored content (all of it, as the game does, and
// the templates alone), building the templates into a game scene, and one whole bot run of a
// platform (what `varnel-tools simulate` repeats).

#include "game/Bot/BotSession.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/TemplateRegistry.h"
#include "game/Scene/ContentBundle.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Built from the path the compiler had for this source file: two folders above bench/content lies
// the root with its content folder. The place of the built program does not matter.
const std::filesystem::path Content = std::filesystem::path(__FILE__).parent_path() / "../../content";

// The authored content as the game loads it, and one platform of its catalogue.
struct AuthoredContent {
    Engine::Result<ContentBundle> bundle;
    PlatformPtr platform;

    explicit AuthoredContent(const char* platformName) : bundle(ContentBundle::Load(Content)) {
        if (!bundle)
            return;
        if (const CataloguePlatform* entry = bundle.Value().Find(platformName))
            platform = entry->platform;
    }
    bool Ok() const { return bundle && platform; }
    const ContentBundle& Get() const { return bundle.Value(); }
};

// Everything the game reads from the content folder, checked as at start-up.
void BM_LoadContentBundle(benchmark::State& state) {
    for (auto _ : state) {
        auto bundle = ContentBundle::Load(Content);
        if (!bundle) {
            state.SkipWithError(bundle.Error().c_str());
            return;
        }
        benchmark::DoNotOptimize(bundle.Value().platforms.size());
    }
}
BENCHMARK(BM_LoadContentBundle)->Unit(benchmark::kMillisecond);

void BM_LoadTemplates(benchmark::State& state) {
    for (auto _ : state) {
        auto set = TemplateLibrary::FromDirectory(Content / ContentBundle::TemplatesPath);
        benchmark::DoNotOptimize(set.Ok());
    }
}
BENCHMARK(BM_LoadTemplates)->Unit(benchmark::kMicrosecond);

void BM_BuildTemplatesIntoScene(benchmark::State& state) {
    AuthoredContent content("towers/towers-1");
    if (!content.Ok()) {
        state.SkipWithError("content not found");
        return;
    }
    const ContentBundle& bundle = content.Get();
    for (auto _ : state) {
        GameScene scene(bundle.physicConfig, bundle.colorConfig);
        TemplateLibrary::Build(bundle.templates, scene, bundle.physicConfig, bundle.colorConfig);
        benchmark::DoNotOptimize(scene.Templates().Count());
    }
}
BENCHMARK(BM_BuildTemplatesIntoScene)->Unit(benchmark::kMicrosecond);

// One seeded run from a fresh scene to the end of the platform; arg 0 is a first-level tower, arg
// 1 a late fortress with movers, walls and zones.
void BM_BotRun(benchmark::State& state) {
    const char* names[] = {"towers/towers-1", "fortresses/fortresses-1"};
    AuthoredContent content(names[state.range(0)]);
    if (!content.Ok()) {
        state.SkipWithError("content not found");
        return;
    }
    const ContentBundle& bundle = content.Get();
    BotSession session(bundle.physicConfig, bundle.colorConfig, bundle.templates);
    std::int64_t frames = 0;
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        BotSettings settings;
        settings.seed = 11;
        Bot bot(settings);
        const RunResult result = session.Play(content.platform, 6, bot);
        frames += result.frames;
        benchmark::DoNotOptimize(result.score);
    }
    state.counters["frames_per_run"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    Bench::ReportAllocationsPerOp(state, allocationsBefore);
}
BENCHMARK(BM_BotRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
