/*
 * Implements the tween handle and the state machine behind it. Handle calls forward to the shared
 * core and do nothing, or return false or 0, when there is none. A core uses up its delay in
 * Advance, then MoveTo reads the start values once, applies the eased share and finishes at the
 * full duration. Completed and killed are both final.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool Tween::IsActive() const {
    return _core && _core->Active();
}

bool Tween::IsComplete() const {
    return _core && _core->Complete();
}

void Tween::Kill(bool complete) {
    if (_core)
        _core->Kill(complete);
}

Tween& Tween::SetEase(Ease ease) {
    if (_core)
        _core->SetEase(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core)
        _core->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
    if (_core)
        _core->SetClock(clock);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core)
        _core->SetOnComplete(std::move(callback));
    return *this;
}

float Tween::Duration() const {
    return _core ? _core->Duration() : 0.0f;
}

float Tween::Elapsed() const {
    return _core ? _core->Elapsed() : 0.0f;
}

namespace Detail {

// A negative, NaN or infinite duration becomes 0, which makes the tween finish on its first move.
TweenCore::TweenCore(float duration, std::function<void()> start, std::function<void(float)> apply)
    : _duration(std::isfinite(duration) && duration > 0.0f ? duration : 0.0f),
      _start(std::move(start)),
      _apply(std::move(apply)) {}

bool TweenCore::Advance(float seconds) {
    if (!Active())
        return false;
    if (!(seconds > 0.0f))
        seconds = 0.0f;
    if (_waited < _delay) {
        _waited += seconds;
        if (_waited < _delay)
            return true;
        // Time left over after the delay goes to the tween: with a delay of 0.5, 0.4 waited and a
        // step of 0.3, it starts 0.2 seconds in.
        seconds = _waited - _delay;
        _waited = _delay;
    }
    MoveTo(_elapsed + seconds);
    return Active();
}

void TweenCore::MoveTo(float elapsed) {
    if (!Active())
        return;
    if (!_started) {
        _started = true;
        Start();
        // The start function may have killed this tween.
        if (!Active())
            return;
    }
    _elapsed = std::clamp(elapsed, 0.0f, _duration);
    Apply(_elapsed);
    if (Active() && _elapsed >= _duration)
        Finish();
}

void TweenCore::Kill(bool complete) {
    if (!Active())
        return;
    // Jumping skips any remaining delay, but still reads the start values first if the tween never
    // ran.
    if (complete)
        MoveTo(_duration);
    else
        _killed = true;
}

void TweenCore::Start() {
    if (_start)
        _start();
}

void TweenCore::Apply(float elapsed) {
    // A zero duration counts as the end, which avoids dividing by 0.
    if (_apply)
        _apply(Evaluate(_ease, _duration > 0.0f ? elapsed / _duration : 1.0f));
}

void TweenCore::Finish() {
    _complete = true;
    // Taken out first: the callback may start a new tween or drop the last handle on this one.
    auto callback = std::move(_onComplete);
    _onComplete = nullptr;
    if (callback)
        callback();
}

}  // namespace Detail

}  // namespace Engine
