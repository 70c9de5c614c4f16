/*
 * Steps the game frame by frame: RunFrame turns clock readings into a clamped delta, passes it to
 * Time, then alternates hook phases with passes over the scenes. Removing something only marks its
 * entry, a null scene pointer or a hook's removed flag, and sets _needsCompaction; Compact erases
 * the marked entries once the frame's loops over both lists are done. RunFrames and RunUntilQuit
 * repeat RunFrame and look at the quit flag only between frames.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

namespace Engine {

const char* ToString(FramePhase phase) {
    switch (phase) {
        case FramePhase::Dispatch:
            return "Dispatch";
        case FramePhase::Input:
            return "Input";
        case FramePhase::Update:
            return "Update";
        case FramePhase::LateUpdate:
            return "LateUpdate";
        case FramePhase::Render:
            return "Render";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
    }
    return "?";
}

FrameLoop::FrameLoop(IFrameClock& clock, FrameLoopSettings settings, MainThreadDispatcher& dispatcher)
    : _clock(clock), _settings(settings), _dispatcher(dispatcher), _lastNow(clock.Now()) {}

void FrameLoop::AddScene(Scene& scene) {
    if (std::find(_scenes.begin(), _scenes.end(), &scene) == _scenes.end())
        _scenes.push_back(&scene);
}

// Nulling the slot instead of erasing it keeps the indices of a running ForEachScene valid. A
// scene added again in the same frame is no longer found, so it gets a new slot at the back.
void FrameLoop::RemoveScene(Scene& scene) {
    auto it = std::find(_scenes.begin(), _scenes.end(), &scene);
    if (it == _scenes.end())
        return;
    *it = nullptr;
    _needsCompaction = true;
}

int FrameLoop::AddHook(FramePhase phase, std::function<void()> hook) {
    // An empty function uses up an id too but is not stored, so RemoveHook finds nothing for it.
    const int id = _nextHookId++;
    if (hook)
        _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void FrameLoop::RemoveHook(int id) {
    for (auto& hook : _hooks) {
        if (hook.id != id)
            continue;
        // Flagged, not erased: the hook may be the one running right now.
        hook.removed = true;
        _needsCompaction = true;
    }
}

template <typename Action>
void FrameLoop::ForEachScene(Action action) {
    // The size is read again on each step, so a scene added by an action is still reached in this
    // pass; an index also survives the vector reallocating.
    for (std::size_t i = 0; i < _scenes.size(); ++i)
        if (_scenes[i] != nullptr)
            action(*_scenes[i]);
}

void FrameLoop::RunHooks(FramePhase phase) {
    // Fixed before the loop: if the second of three hooks adds a fourth, this turn still ends
    // after index 2.
    const std::size_t count = _hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        Hook& hook = _hooks[i];
        if (hook.phase != phase || hook.removed)
            continue;
        try {
            hook.action();
        } catch (const std::exception& e) {
            Log::ErrorFormat("frame hook ({0}) failed: {1}", ToString(phase), e.what());
        } catch (...) {
            Log::ErrorFormat("frame hook ({0}) failed: unknown exception", ToString(phase));
        }
    }
}

void FrameLoop::RunFrame() {
    const auto realStart = std::chrono::steady_clock::now();

    _clock.BeginFrame();
    const double now = _clock.Now();
    // With a limit of 1/3, a 2 s pause gives 0.333 and a clock that stepped back gives 0. The
    // limit must not be negative, as std::clamp requires. _lastNow takes the unclamped reading, so
    // the excess is dropped, not carried into the next frame.
    const double delta = std::clamp(now - _lastNow, 0.0, _settings.maxDeltaTime);
    _lastNow = now;
    Time::BeginFrame(delta, now);

    RunHooks(FramePhase::Dispatch);
    _dispatcher.Drain();
    RunHooks(FramePhase::Input);
    ForEachScene([](Scene& scene) { scene.Update(); });
    RunHooks(FramePhase::Update);
    ForEachScene([](Scene& scene) { scene.LateUpdate(); });
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    ForEachScene([](Scene& scene) { scene.FlushDestroyed(); });
    RunHooks(FramePhase::EndOfFrame);

    if (_needsCompaction)
        Compact();
    ++_framesRun;

    // Counted from the frame's start in real time, so work is part of the minimum: 0.016 with 10
    // ms of work sleeps about 6 ms, and a longer frame does not sleep.
    if (_settings.minFrameTime > 0.0)
        std::this_thread::sleep_until(realStart + std::chrono::duration<double>(_settings.minFrameTime));
}

std::int64_t FrameLoop::RunFrames(std::int64_t count) {
    std::int64_t ran = 0;
    while (ran < count && !_quitRequested) {
        RunFrame();
        ++ran;
    }
    return ran;
}

void FrameLoop::RunUntilQuit() {
    while (!_quitRequested)
        RunFrame();
}

void FrameLoop::Compact() {
    _scenes.erase(std::remove(_scenes.begin(), _scenes.end(), nullptr), _scenes.end());
    _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), [](const Hook& h) { return h.removed; }),
                 _hooks.end());
    _needsCompaction = false;
}

}  // namespace Engine
