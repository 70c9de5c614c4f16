#pragma once

#include "engine/core/Time.h"

namespace Ads {

// Seconds of real time since start-up, unaffected by the game's time scale: what ad pacing and
// rewarded timers measure. Injected so tests can move it by hand.
class IRealtimeClock {
public:
    virtual ~IRealtimeClock() = default;
    virtual double Now() const = 0;
};

// The frame loop's unscaled clock.
class UnscaledRealtimeClock final : public IRealtimeClock {
public:
    double Now() const override { return Engine::Time::UnscaledTime(); }
};

}  // namespace Ads
