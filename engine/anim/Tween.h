#pragma once

#include "engine/anim/Ease.h"

#include <functional>
#include <memory>

namespace Engine {

// Which clock a tween runs on.
enum class TweenClock {
    Game,      // game time: follows the time scale, stops while it is 0
    Unscaled,  // real frame time, whatever the time scale
};

namespace Detail {
class TweenCore;
}

// A handle on a running tween (a change of values over time). Tweens belong to an object of the
// scene (TweenHost) and run in its Update; they end with it. Copies of a handle name the same
// tween; a default handle names none.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}

    // Running or waiting for its delay.
    bool IsActive() const;
    bool IsComplete() const;
    // Stops it; with `complete` it first jumps to its end (and its completion callback runs).
    void Kill(bool complete = false);

    // Settings take effect at once; set them right after creating the tween.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetClock(TweenClock clock);
    Tween& OnComplete(std::function<void()> callback);

    float Duration() const;
    // Seconds run since the delay ended (0 before).
    float Elapsed() const;

    const std::shared_ptr<Detail::TweenCore>& Core() const { return _core; }

private:
    std::shared_ptr<Detail::TweenCore> _core;
};

namespace Detail {

// The state of one tween; the factories in Tweens.h make them.
class TweenCore {
public:
    // `start` reads the values the tween starts from (called once, when it starts running);
    // `apply` writes the values at an eased share of the way.
    TweenCore(float duration, std::function<void()> start, std::function<void(float)> apply);
    virtual ~TweenCore() = default;

    // Advances by `seconds`; false once the tween is over (completed or killed).
    bool Advance(float seconds);
    // Moves to `elapsed` seconds after the delay (sequences drive their parts this way).
    void MoveTo(float elapsed);
    void Kill(bool complete);

    bool Active() const { return !_killed && !_complete; }
    bool Complete() const { return _complete; }
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    float Elapsed() const { return _elapsed; }
    TweenClock Clock() const { return _clock; }

    void SetEase(Ease ease) { _ease = ease; }
    void SetDelay(float seconds) { _delay = seconds > 0.0f ? seconds : 0.0f; }
    void SetClock(TweenClock clock) { _clock = clock; }
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    // Driven by a sequence instead of by its host.
    bool Adopted() const { return _adopted; }
    void SetAdopted(bool adopted) { _adopted = adopted; }

protected:
    virtual void Start();
    virtual void Apply(float elapsed);
    void Finish();

    float _duration;
    float _delay = 0.0f;
    float _waited = 0.0f;
    float _elapsed = 0.0f;
    Ease _ease = DefaultEase;
    TweenClock _clock = TweenClock::Game;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _adopted = false;

private:
    std::function<void()> _start;
    std::function<void(float)> _apply;
    std::function<void()> _onComplete;
};

}  // namespace Detail

}  // namespace Engine
