/*
 * Tick arithmetic that saturates at the ends of the 64-bit range instead of wrapping. Sums and
 * differences go through AddTicksSaturated, and conversions from fractional units through
 * FromUnits.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <limits>

namespace Engine {
namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
}  // namespace

std::int64_t TimeSpan::AddTicksSaturated(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kMax : kMin;
    return sum;
}

TimeSpan TimeSpan::FromUnits(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value))
        return TimeSpan();
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 as a double; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    // The range checks come before the cast, because converting an out-of-range double to an
    // integer is undefined.
    if (ticks >= limit)
        return TimeSpan(kMax);
    if (ticks <= -limit)
        return TimeSpan(kMin);
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan TimeSpan::Duration() const {
    return _ticks < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(AddTicksSaturated(_ticks, other._ticks));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    // kMin has no positive counterpart, so its 2^63 is added in two steps, kMax and then 1: -5 -
    // kMin gives kMax - 4.
    if (other._ticks == kMin)
        return TimeSpan(AddTicksSaturated(AddTicksSaturated(_ticks, kMax), 1));
    return TimeSpan(AddTicksSaturated(_ticks, -other._ticks));
}

// Negating kMin would overflow, so it yields kMax; Duration relies on this to never return a
// negative span.
TimeSpan TimeSpan::operator-() const {
    return TimeSpan(_ticks == kMin ? kMax : -_ticks);
}

}  // namespace Engine
