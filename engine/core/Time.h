#pragma once

#include <cstdint>

namespace Engine {

// The frame clocks, advanced once per frame by the frame loop (or by a test, frame by frame).
// Game time is scaled by TimeScale; unscaled time and real time are not. Everything that waits
// or animates reads these instead of the wall clock, so a headless run is deterministic.
class Time {
public:
    // Seconds of game time the last frame took (unscaled delta × time scale).
    static float DeltaTime();
    // Seconds the last frame took, ignoring the time scale.
    static float UnscaledDeltaTime();
    // Game time since start-up, in seconds (sum of DeltaTime).
    static double GameTime();
    // Unscaled time since start-up, in seconds (sum of UnscaledDeltaTime).
    static double UnscaledTime();
    // Real seconds since start-up as the platform clock reports it.
    static double RealtimeSinceStartup();
    // Frames begun since start-up; 0 before the first frame.
    static std::int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);

    // Begins a frame: the frame loop calls this once per frame with the unscaled duration of the
    // previous frame and the platform clock's reading.
    static void BeginFrame(double unscaledDelta, double realtimeSinceStartup);
    // Back to the start-up state (frame 0, all clocks 0, scale 1). Tests call this in set-up.
    static void Reset();
};

}  // namespace Engine
