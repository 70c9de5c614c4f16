/*
 * Supplies frame time in seconds, either as real time elapsed since construction or as a count of
 * fixed steps.
 */
#include "engine/core/FrameClock.h"

#include "engine/core/Log.h"

#include <cmath>

namespace Engine {

SystemFrameClock::SystemFrameClock() : _start(std::chrono::steady_clock::now()) {}

double SystemFrameClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

FixedStepFrameClock::FixedStepFrameClock(double frameTime) : _frameTime(frameTime) {
    // NaN, infinities, zero and negative values fail this test and get the fallback step.
    if (!(std::isfinite(frameTime) && frameTime > 0.0)) {
        Log::WarningFormat("frame time {0} is not a positive number of seconds; using 1/60 s", frameTime);
        _frameTime = 1.0 / 60.0;
    }
}

}  // namespace Engine
