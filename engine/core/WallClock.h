#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace Engine {

// The calendar clock. Features that count days or cool-downs read it through this interface so
// tests can set the date.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual DateTime UtcNow() const = 0;
    // Local wall-clock time (kind Local).
    virtual DateTime Now() const = 0;
};

// The system's clock and time-zone rules.
class SystemWallClock final : public IWallClock {
public:
    DateTime UtcNow() const override;
    DateTime Now() const override { return UtcNow().ToLocalTime(); }
};

// A clock that only moves when told. Local time is UTC plus a fixed offset (0 by default), so tests
// do not depend on the machine's time zone.
class FakeWallClock final : public IWallClock {
public:
    // Starts at 2024-01-01 00:00:00 UTC.
    FakeWallClock();
    explicit FakeWallClock(DateTime utcNow, TimeSpan localOffset = TimeSpan());

    DateTime UtcNow() const override { return _utcNow; }
    DateTime Now() const override;

    // A local time is converted with the offset.
    void Set(DateTime now);
    void Advance(TimeSpan span) { _utcNow = _utcNow.Add(span); }
    void SetLocalOffset(TimeSpan offset) { _localOffset = offset; }
    TimeSpan LocalOffset() const { return _localOffset; }

private:
    DateTime _utcNow;
    TimeSpan _localOffset;
};

}  // namespace Engine
