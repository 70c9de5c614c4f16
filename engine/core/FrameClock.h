#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

// The clock the frame loop reads once per frame: seconds since the clock started, never going back.
class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    // Called by the frame loop at the start of every frame, just before Now().
    virtual void BeginFrame() {}
    virtual double Now() const = 0;
};

// Real time from std::chrono::steady_clock.
class SystemFrameClock final : public IFrameClock {
public:
    SystemFrameClock();
    double Now() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

// Advances exactly `frameTime` seconds per frame, whatever real time does: headless runs are
// deterministic and as fast as the machine allows.
class FixedStepFrameClock final : public IFrameClock {
public:
    // frameTime in seconds; a value that is not positive and finite falls back to 1/60 s.
    explicit FixedStepFrameClock(double frameTime = 1.0 / 60.0);
    void BeginFrame() override { ++_frames; }
    // Frames counted × frame time (a product, so long runs do not drift).
    double Now() const override { return static_cast<double>(_frames) * _frameTime; }
    double FrameTime() const { return _frameTime; }

private:
    double _frameTime;
    std::int64_t _frames = 0;
};

}  // namespace Engine
