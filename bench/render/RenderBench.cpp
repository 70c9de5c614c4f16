// The renderer on a 512-object platform: the scene walk alone, and whole frames through the GL
// backend (Mesa, on SDL's offscreen driver when there is no display). Counters report the draw
// calls and batches of one frame.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/backend/Light.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/PrimitiveMeshes.h"
#include "engine/render/backend/SampleScene.h"
#include "engine/render/backend/SceneRenderCollector.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace {

using Engine::PrimitiveType;

// A platform of `count` pieces: boxes, cylinders and spheres in two materials, each with its own
// touched share, on a floor, under a light with shadows.
void BuildPlatform(Engine::Scene& scene, int count) {
    // Both benchmarks build this platform, so the second one sets the same three names again with
    // the same values.
    auto& library = Engine::MaterialLibrary::Shared();
    for (const char* name : {"BenchFloor", "BenchA", "BenchB"}) {
        Engine::Material material;
        material.name = name;
        material.color = {0.2f, 0.6f, 0.9f, 1.0f};
        material.touchedColor = {1.0f, 0.4f, 0.3f, 1.0f};
        library.Set(material);
    }
    auto& camera = scene.CreateGameObject("Camera");
    camera.Transform().SetPosition({0, 22, -26});
    // The view direction is target minus position: from (0, 22, -26) to (0, 0, 2) it is (0, -22,
    // 28), down and forward onto the pieces.
    camera.Transform().SetRotation(Engine::LookRotation(glm::vec3(0, 0, 2) - glm::vec3(0, 22, -26)));
    camera.AddComponent<Engine::Camera>();
    auto& light = scene.CreateGameObject("Light");
    light.Transform().SetRotation(Engine::LookRotation({0.4f, -1.0f, 0.5f}));
    light.AddComponent<Engine::Light>();

    auto& floor = scene.CreateGameObject("Floor");
    floor.Transform().SetLocalScale({30, 0.5f, 30});
    floor.AddComponent<Engine::MeshFilter>(Engine::PrimitiveMeshes::Shared(PrimitiveType::Box));
    floor.AddComponent<Engine::MeshRenderer>("BenchFloor");

    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere};
    for (int i = 0; i < count; ++i) {
        auto& piece = scene.CreateGameObject("Piece" + std::to_string(i));
        // Fills rows of 16, then 8 rows to a layer of 128, so 512 pieces make four layers. Piece
        // 200 gets x = 8, z = 4, y = 1 and is placed at (0.6, 1.85, 0.8).
        const int x = i % 16, z = (i / 16) % 8, y = i / 128;
        piece.Transform().SetPosition({x * 1.2f - 9.0f, 0.75f + y * 1.1f, z * 1.2f - 4.0f});
        piece.Transform().SetLocalScale(glm::vec3(0.5f));
        // The shape repeats every three pieces and the material every two, so all six pairs occur.
        // Piece 7 is a cylinder in BenchB.
        piece.AddComponent<Engine::MeshFilter>(Engine::PrimitiveMeshes::Shared(shapes[i % 3]));
        auto& renderer = piece.AddComponent<Engine::MeshRenderer>(i % 2 == 0 ? "BenchA" : "BenchB");
        Engine::MaterialPropertyBlock block;
        // Runs from 0.0 to 0.9 in tenths; piece 37 gets 0.7. The value sits in the renderer's own
        // block, so pieces can differ in it while they share a material.
        block.SetFloat("_ColorLerp", static_cast<float>(i % 10) / 10.0f);
        renderer.SetPropertyBlock(block);
    }
}

void RenderCollect512(benchmark::State& state) {
    Engine::Scene scene("Bench");
    BuildPlatform(scene, 512);
    Engine::SceneRenderCollector collector;
    // Kept outside the loop so that each pass refills the same list and the counters below can
    // read what the last pass left in it.
    Engine::RenderList list;
    for (auto _ : state) {
        // The same 540 by 960 size that the whole-frame benchmark sets as its screen resolution.
        collector.Collect(scene, {540, 960}, 0.0, list);
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.counters["batches"] = static_cast<double>(list.batches.size());
    state.counters["instances"] = static_cast<double>(list.instances.size());
}
BENCHMARK(RenderCollect512)->Name("Render/Collect/512")->Unit(benchmark::kMicrosecond);

void RenderFrame512(benchmark::State& state) {
    Engine::WindowSettings settings;
    settings.visible = false;
    // With vsync on, a frame could wait for the display, and the result would show the refresh
    // rate instead of the work.
    settings.vsync = false;
    auto window = Engine::Window::Create(settings);
    if (!window) {
        state.SkipWithError(window.Error().c_str());
        return;
    }
    // OpenGL calls need a current context, so the window is created first. Being declared later,
    // the backend is also destroyed while the window still exists.
    auto backend = Engine::GlRenderBackend::Create();
    if (!backend) {
        state.SkipWithError(backend.Error().c_str());
        return;
    }
    Engine::Screen::SetResolution(540, 960);
    Engine::Scene scene("Bench");
    BuildPlatform(scene, 512);
    Engine::GlRenderBackend& gl = *backend.Value();
    for (auto _ : state) {
        gl.BeginFrame(window.Value()->DrawableSize());
        gl.DrawScene(scene);
        gl.EndFrame();
        // Wait for the rasteriser so a frame's cost is the frame's, not a queue's.
        glFinish();
    }
    // Read once after the loop and not divided by the iterations: the scene does not change
    // between frames, so the last frame stands for all of them.
    state.counters["drawCalls"] = gl.Stats().drawCalls;
    state.counters["shadowDrawCalls"] = gl.Stats().shadowDrawCalls;
    state.counters["batches"] = gl.Stats().meshBatches;
    state.counters["instances"] = gl.Stats().meshInstances;
    // The resolution is static state that outlives this function, so it is put back for whatever
    // runs next in the process. The early returns above come before it is set.
    Engine::Screen::Reset();
}
// Wall time is used because rasterising may happen on other threads while this one waits in
// glFinish, and CPU time of this thread would miss that.
BENCHMARK(RenderFrame512)->Name("Render/Frame/512")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
