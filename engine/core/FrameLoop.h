#pragma once

#include "engine/core/FrameClock.h"
#include "engine/core/MainThreadDispatcher.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace Engine {

class Scene;

// Where a hook runs in a frame. The frame, in order: read the clock and begin the frame in Time,
// drain the main-thread dispatcher, Input hooks, scenes' Update, Update hooks, scenes' LateUpdate,
// LateUpdate hooks, Render hooks, scenes' FlushDestroyed, EndOfFrame hooks.
// Dispatch runs before the main-thread dispatcher drains: a source of posted work (the ad network's
// clock) whose results the same frame must see.
enum class FramePhase { Dispatch, Input, Update, LateUpdate, Render, EndOfFrame };

const char* ToString(FramePhase phase);

struct FrameLoopSettings {
    double maxDeltaTime = 1.0 / 3.0;  ///< s; a longer frame (a pause, a hitch) counts as this long
    double minFrameTime = 0.0;  ///< s of real time a frame lasts at least (sleeps the rest); 0: no pacing
};

// Runs frames on the main thread. Every call into game code (scenes, hooks, dispatched work) is
// guarded: an exception is logged and the frame goes on.
class FrameLoop {
public:
    explicit FrameLoop(IFrameClock& clock, FrameLoopSettings settings = {},
                       MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance());
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Scenes are driven in the order added. A scene must be removed before it is destroyed; removing
    // one during a frame takes effect at once.
    void AddScene(Scene& scene);
    void RemoveScene(Scene& scene);

    // Returns an id for RemoveHook. Hooks of a phase run in the order added; a hook added during a
    // frame first runs at its phase's next turn.
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // Applies from the next frame on (the frame rate the game asks for once it starts).
    void SetSettings(FrameLoopSettings settings) { _settings = settings; }

    void RunFrame();
    // Runs up to `count` frames, fewer if a quit is requested. Returns the frames run.
    std::int64_t RunFrames(std::int64_t count);
    // Runs frames until RequestQuit (returns at once when a quit is already requested).
    void RunUntilQuit();
    // Ends RunFrames/RunUntilQuit after the current frame.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    void ClearQuitRequest() { _quitRequested = false; }

    std::int64_t FramesRun() const { return _framesRun; }

private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> action;
        bool removed = false;
    };

    void RunHooks(FramePhase phase);
    template <typename Action>
    void ForEachScene(Action action);
    void Compact();

    IFrameClock& _clock;
    FrameLoopSettings _settings;
    MainThreadDispatcher& _dispatcher;
    std::vector<Scene*> _scenes;
    // A deque keeps each hook in place while hooks added by a running hook are appended.
    std::deque<Hook> _hooks;
    double _lastNow = 0.0;
    std::int64_t _framesRun = 0;
    int _nextHookId = 1;
    bool _quitRequested = false;
    bool _needsCompaction = false;
};

}  // namespace Engine
