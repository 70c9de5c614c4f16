/*
 * Converts the system time to DateTime ticks of 100 ns and gives tests a settable clock, which
 * stores UTC and derives local time from its offset.
 */
#include "engine/core/WallClock.h"

#include <chrono>

namespace Engine {

DateTime SystemWallClock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch)
            .count();
    return DateTime::FromTicks(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

FakeWallClock::FakeWallClock() : _utcNow(*DateTime::FromParts(2024, 1, 1)) {}

// The offset must be in place before Set runs, because Set subtracts it from a start time that is
// not UTC.
FakeWallClock::FakeWallClock(DateTime utcNow, TimeSpan localOffset) : _localOffset(localOffset) {
    Set(utcNow);
}

DateTime FakeWallClock::Now() const {
    return DateTime::FromTicks(_utcNow.Add(_localOffset).Ticks(), DateTimeKind::Local);
}

void FakeWallClock::Set(DateTime now) {
    _utcNow = now.Kind() == DateTimeKind::Utc
                  ? now
                  : DateTime::FromTicks((now - _localOffset).Ticks(), DateTimeKind::Utc);
}

}  // namespace Engine
