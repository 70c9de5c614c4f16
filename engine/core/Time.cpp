/*
 * Keeps one set of frame clocks per thread, which BeginFrame alone advances and the getters read
 * back unchanged. Every reader within a frame therefore sees the same values until the next
 * BeginFrame on that thread.
 */
#include "engine/core/Time.h"

namespace Engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
};

// Per thread: the game's clocks are its main thread's, and each simulation thread of the tools
// steps clocks of its own.
thread_local TimeState g_time;

}  // namespace

float Time::DeltaTime() {
    return g_time.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return g_time.unscaledDeltaTime;
}
double Time::GameTime() {
    return g_time.gameTime;
}
double Time::UnscaledTime() {
    return g_time.unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return g_time.realtime;
}
std::int64_t Time::FrameCount() {
    return g_time.frameCount;
}
float Time::TimeScale() {
    return g_time.timeScale;
}

void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so game time can stop but not run backwards. The new scale takes
    // effect at the next BeginFrame.
    g_time.timeScale = scale < 0.0f ? 0.0f : scale;
}

void Time::BeginFrame(double unscaledDelta, double realtimeSinceStartup) {
    if (unscaledDelta < 0.0)
        unscaledDelta = 0.0;
    g_time.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    g_time.deltaTime = static_cast<float>(unscaledDelta * g_time.timeScale);
    g_time.unscaledTime += unscaledDelta;
    // Summed in double from the unrounded product, not from the float deltaTime, which keeps
    // rounding errors from piling up over a long run.
    g_time.gameTime += unscaledDelta * g_time.timeScale;
    g_time.realtime = realtimeSinceStartup;
    ++g_time.frameCount;
}

void Time::Reset() {
    g_time = TimeState{};
}

}  // namespace Engine
