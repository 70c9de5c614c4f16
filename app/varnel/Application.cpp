#include "app/varnel/Application.h"

#include "app/varnel/Display.h"
#include "engine/render/backend/SampleScene.h"

#include "engine/core/FrameClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "rx/FrameScheduler.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>

namespace Varnel {
namespace {

std::atomic<bool> g_quitSignal{false};

extern "C" void OnQuitSignal(int) {
    g_quitSignal.store(true);
}

std::uint64_t SystemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Application::Application(AppOptions options) : _options(options) {}

int Application::Run() {
    auto display = Display::Open(_options);
    if (!display) {
        Engine::Log::Error(display.Error());
        return 1;
    }
    Engine::Random::Shared().Seed(_options.seed ? *_options.seed : SystemSeed());

    // A counted run is as fast as the machine allows on a fixed clock; an open-ended one keeps
    // real time, one frame per frame time.
    std::unique_ptr<Engine::IFrameClock> clock;
    Engine::FrameLoopSettings settings;
    if (_options.frames) {
        clock = std::make_unique<Engine::FixedStepFrameClock>(_options.frameTime);
        // Every fixed frame is exactly one frame time; none of them is a hitch to clamp.
        settings.maxDeltaTime = std::max(settings.maxDeltaTime, _options.frameTime);
    } else {
        clock = std::make_unique<Engine::SystemFrameClock>();
        settings.minFrameTime = _options.frameTime;
    }

    Engine::Scene scene("Game");
    Engine::FrameLoop loop(*clock, settings);
    loop.AddScene(scene);
    display.Value()->Attach(loop, scene);
    if (_options.sampleScene)
        Engine::BuildSampleScene(scene);

    g_quitSignal.store(false);
    auto previousInt = std::signal(SIGINT, OnQuitSignal);
    auto previousTerm = std::signal(SIGTERM, OnQuitSignal);
    loop.AddHook(Engine::FramePhase::Input, [&loop] {
        if (g_quitSignal.load())
            loop.RequestQuit();
    });

    // Timers, delays and per-frame streams run after the scene's own Update and LateUpdate.
    loop.AddHook(Engine::FramePhase::Update, [] { Rx::FrameScheduler::Instance().RunUpdate(); });
    loop.AddHook(Engine::FramePhase::LateUpdate, [] { Rx::FrameScheduler::Instance().RunLateUpdate(); });

    if (_options.frames)
        loop.RunFrames(*_options.frames);
    else
        loop.RunUntilQuit();

    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    display.Value()->Detach(loop);
    loop.RemoveScene(scene);
    return display.Value()->ExitCode();
}

}  // namespace Varnel
