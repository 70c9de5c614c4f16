#pragma once

#include "engine/core/WallClock.h"

#include <memory>

// The game's wall clock: the system's (or a given one), moved forward or back by a script's
// {"clock": "+PT10M"} step, so that a scripted run reaches what waits for calendar time (the
// daily bonus) without waiting for it.
class ScriptableWallClock final : public Engine::IWallClock {
public:
    explicit ScriptableWallClock(std::shared_ptr<const Engine::IWallClock> base = nullptr)
        : _base(base ? std::move(base) : std::make_shared<Engine::SystemWallClock>()) {}

    Engine::DateTime UtcNow() const override { return _base->UtcNow().Add(_offset); }
    Engine::DateTime Now() const override { return _base->Now().Add(_offset); }

    void Advance(Engine::TimeSpan span) { _offset = _offset + span; }
    Engine::TimeSpan Offset() const { return _offset; }

private:
    std::shared_ptr<const Engine::IWallClock> _base;
    Engine::TimeSpan _offset;
};
