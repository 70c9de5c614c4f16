// The cost of the designers' tools: loading the authored content, building the templates into a
// game scene, and one whole bot run of a platform (what `varnel-tools simulate` repeats).

#include "game/Bot/BotSession.h"
#include "game/Content/ColorPropagationConfigLoader.h"
#include "game/Content/LevelDefinitionLoader.h"
#include "game/Content/PhysicConfigLoader.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Level/LevelDefinition.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/TemplateRegistry.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Built from the path the compiler had for this source file: two folders above bench/content lies
// the root with its content folder. The place of the built program does not matter.
const std::filesystem::path Content = std::filesystem::path(__FILE__).parent_path() / "../../content";

// Loads the four pieces all or nothing. Test ok before use: when any load fails, the other members
// keep their defaults and platform stays null.
struct AuthoredContent {
    PhysicConfig physics;
    ColorPropagationConfig colors;
    TemplateSet templates;
    std::shared_ptr<LevelDefinition> platform;
    bool ok = false;

    explicit AuthoredContent(const char* platformName) {
        auto p = PhysicConfigLoader::FromFile(Content / "physics/physic-config.json");
        auto c = ColorPropagationConfigLoader::FromFile(Content / "physics/color-propagation.json");
        auto t = TemplateLibrary::FromDirectory(Content / "templates");
        auto l = LevelDefinitionLoader::FromFile(Content / "levels" / (std::string(platformName) + ".json"));
        ok = p && c && t && l;
        if (!ok)
            return;
        physics = p.Value();
        colors = c.Value();
        templates = t.Value();
        platform = std::make_shared<LevelDefinition>(l.Value());
    }
};

void BM_LoadTemplates(benchmark::State& state) {
    // Each pass reads the directory again, so the time includes the file access as well as the
    // parsing.
    for (auto _ : state) {
        auto set = TemplateLibrary::FromDirectory(Content / "templates");
        benchmark::DoNotOptimize(set.Ok());
    }
}
BENCHMARK(BM_LoadTemplates)->Unit(benchmark::kMicrosecond);

void BM_BuildTemplatesIntoScene(benchmark::State& state) {
    // Loaded outside the timed loop, so only the work on the scene is measured.
    AuthoredContent content("towers/towers-1");
    if (!content.ok) {
        state.SkipWithError("content not found");
        return;
    }
    for (auto _ : state) {
        // A fresh scene for each pass, so that templates do not pile up; making and destroying it
        // is part of the measured time.
        GameScene scene(content.physics, content.colors);
        TemplateLibrary::Build(content.templates, scene, content.physics, content.colors);
        benchmark::DoNotOptimize(scene.Templates().Count());
    }
}
BENCHMARK(BM_BuildTemplatesIntoScene)->Unit(benchmark::kMicrosecond);

// One seeded run from a fresh scene to the end of the platform; arg 0 is a first-level tower, arg
// 1 a late fortress with movers, walls and zones.
void BM_BotRun(benchmark::State& state) {
    const char* names[] = {"towers/towers-1", "fortresses/fortresses-1"};
    // The argument is an index into the two names, so only 0 and 1 may be registered.
    AuthoredContent content(names[state.range(0)]);
    if (!content.ok) {
        state.SkipWithError("content not found");
        return;
    }
    // One session serves all passes, and its construction is not timed.
    BotSession session(content.physics, content.colors, content.templates);
    std::int64_t frames = 0;
    // Read after the setup, so the loading is left out of the reported allocations.
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        BotSettings settings;
        // The fixed seed and a new bot give each pass the same starting point, which keeps the
        // runs comparable.
        settings.seed = 11;
        Bot bot(settings);
        const RunResult result = session.Play(content.platform, 6, bot);
        frames += result.frames;
        benchmark::DoNotOptimize(result.score);
    }
    // The sum is divided by the passes: 900 frames over 3 passes show as 300 per run. The next
    // counter divides the same sum by the elapsed time instead.
    state.counters["frames_per_run"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    Bench::ReportAllocationsPerOp(state, allocationsBefore);
}
BENCHMARK(BM_BotRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
