// The interface's CPU cost per frame: rebuilding the draw list of the game's authored screens
// (text layout, images, batching), at a phone's resolution, for the home screen, the board and
// the end screen shown together. Counters report the draw commands and triangles of one list.
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiDrawList.h"
#include "framework/Localization/LocalizationManager.h"
#include "game/Scene/ContentBundle.h"
#include "game/Scene/ViewBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

std::filesystem::path ContentDirectory() {
    if (const char* given = std::getenv("VARNEL_CONTENT"))
        return given;
    return std::filesystem::path(__FILE__).parent_path() / "../../content";
}

void UiDrawListScreens(benchmark::State& state) {
    const std::filesystem::path content = ContentDirectory();
    auto bundle = ContentBundle::Load(content);
    if (!bundle) {
        state.SkipWithError(bundle.Error().c_str());
        return;
    }
    Localization::LocalizationManager::Instance().LoadDirectory(
        bundle.Value().Path(ContentBundle::LocalizationPath));
    // The game's display face, as the game sets it.
    Engine::UI::Font::SetDisplayFontPath(content / "fonts/Comfortaa-Bold.ttf");
    Engine::Screen::SetResolution(1080, 1920);
    Engine::Scene scene("UiBench");
    ViewAssets assets;
    assets.panels = bundle.Value().panels;
    assets.icons = bundle.Value().icons;
    assets.clips = bundle.Value().clips;
    ViewBuilder builder(scene, bundle.Value().layout, assets);
    for (const char* view : {"Splash", "Gameboard", "EndOfGame"})
        builder.Build(view);
    Engine::UI::UiDrawList list;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.Commands().data());
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
    state.counters["triangles"] = static_cast<double>(list.TriangleCount());
    Engine::Screen::Reset();
}
BENCHMARK(UiDrawListScreens)->Name("Ui/DrawList/Screens")->Unit(benchmark::kMicrosecond);

}  // namespace
