#pragma once

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "rx/FrameScheduler.h"
#include "rx/detail/ObservableClass.h"
#include "rx/detail/Sink.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace Rx {
namespace Detail {

// Frame times are sums of float steps: a due time is reached when within this margin, so that
// ten frames of 0.1 s reach 1 s.
inline constexpr double TimeEpsilon = 1e-6;

enum class Clock { GameTime, UnscaledTime, Frames };

inline Clock ClockOf(TimeSource source) {
    return source == TimeSource::Game ? Clock::GameTime : Clock::UnscaledTime;
}

inline double Now(Clock clock) {
    switch (clock) {
        case Clock::GameTime:
            return Engine::Time::GameTime();
        case Clock::UnscaledTime:
            return Engine::Time::UnscaledTime();
        case Clock::Frames:
            break;
    }
    return static_cast<double>(Engine::Time::FrameCount());
}

inline bool Reached(Clock clock, double due) {
    const double margin = clock == Clock::Frames ? 0.0 : TimeEpsilon;
    return Now(clock) + margin >= due;
}

// Base of everything that waits on the frame scheduler: its slot there is released with the
// sink, and its handle (a weak one) stops it.
template <class T>
class ScheduledSink : public SinkBase<T>,
                      public IFrameWork,
                      public IDisposable,
                      public std::enable_shared_from_this<ScheduledSink<T>> {
public:
    void Dispose() override { this->Finish(); }

protected:
    explicit ScheduledSink(ObserverPtr<T> downstream) : SinkBase<T>(std::move(downstream)) {}

    void Schedule(FramePhase phase) {
        Disposable slot = FrameScheduler::Instance().Schedule(phase, this->shared_from_this());
        if (this->IsDone())
            return slot.Dispose();
        _slot = std::move(slot);
    }
    void ReleaseUpstream() override {
        std::exchange(_slot, {}).Dispose();
        ReleaseSource();
    }
    virtual void ReleaseSource() {}

private:
    Disposable _slot;
};

// Timer and Interval: counts 0, 1, 2... at the due time and then every period (none when the
// period is negative, and the sequence completes after its one value). At most one value per
// frame; a frame that overshoots by more than a period does not cause a burst.
class TimerSink final : public ScheduledSink<std::int64_t> {
public:
    TimerSink(ObserverPtr<std::int64_t> downstream, double dueIn, double period, Clock clock)
        : ScheduledSink(std::move(downstream)), _due(Now(clock) + dueIn), _period(period), _clock(clock) {}

    void Start() { Schedule(FramePhase::Update); }
    void RunFrame() override {
        if (IsDone() || !Reached(_clock, _due))
            return;
        const std::int64_t count = _count++;
        if (_period < 0.0)
            return ForwardLast(count);
        _due += _period;
        if (Reached(_clock, _due))
            _due = Now(_clock) + _period;
        ForwardNext(count);
    }

private:
    double _due;
    double _period;
    Clock _clock;
    std::int64_t _count = 0;
};

// One value per frame in the given phase from the next frame on: the frame count (EveryUpdate,
// EveryLateUpdate), or a single Unit and completion (NextFrame).
template <class T>
class FrameTickSink final : public ScheduledSink<T> {
public:
    FrameTickSink(ObserverPtr<T> downstream, bool once)
        : ScheduledSink<T>(std::move(downstream)), _lastFrame(Engine::Time::FrameCount()), _once(once) {}

    void Start(FramePhase phase) { this->Schedule(phase); }
    void RunFrame() override {
        const std::int64_t frame = Engine::Time::FrameCount();
        if (this->IsDone() || frame <= _lastFrame)
            return;
        _lastFrame = frame;
        T value{};
        if constexpr (!std::is_same_v<T, Unit>)
            value = static_cast<T>(frame);
        if (_once)
            return this->ForwardLast(value);
        this->ForwardNext(value);
    }

private:
    std::int64_t _lastFrame;
    bool _once;
};

// Delay and DelayFrame: each value, and the completion, leave `amount` later on the clock; an
// error leaves at once and drops what was waiting.
template <class T>
class DelaySink final : public ScheduledSink<T>, public IObserver<T> {
public:
    DelaySink(ObserverPtr<T> downstream, double amount, Clock clock)
        : ScheduledSink<T>(std::move(downstream)), _amount(amount), _clock(clock) {}

    void Run(const Observable<T>& source) {
        this->Schedule(FramePhase::Update);
        if (this->IsDone())
            return;
        Disposable upstream =
            source.Subscribe(ObserverPtr<T>(std::static_pointer_cast<DelaySink>(this->shared_from_this())));
        if (this->IsDone())
            return upstream.Dispose();
        _upstream = std::move(upstream);
    }

    void OnNext(const T& value) override {
        if (this->IsDone())
            return;
        _waiting.push_back({Now(_clock) + _amount, value});
    }
    void OnError(std::exception_ptr error) override { this->ForwardError(error); }
    void OnCompleted() override {
        if (!this->IsDone() && !_completeAt)
            _completeAt = Now(_clock) + _amount;
    }

    void RunFrame() override {
        while (!this->IsDone() && !_waiting.empty() && Reached(_clock, _waiting.front().due)) {
            T value = std::move(_waiting.front().value);
            _waiting.pop_front();
            this->ForwardNext(value);
        }
        if (!this->IsDone() && _waiting.empty() && _completeAt && Reached(_clock, *_completeAt))
            this->ForwardCompleted();
    }

private:
    struct Waiting {
        double due;
        T value;
    };
    void ReleaseSource() override {
        _waiting.clear();
        std::exchange(_upstream, {}).Dispose();
    }

    double _amount;
    Clock _clock;
    std::deque<Waiting> _waiting;
    std::optional<double> _completeAt;
    Disposable _upstream;
};

// Moves every notification to the main-thread dispatcher; it is delivered when the dispatcher
// drains, in order. OnNext/OnError/OnCompleted may be called from any thread; subscribing and
// disposing happen on the main thread.
template <class T>
class ObserveOnMainThreadSink final : public SinkBase<T>,
                                      public IObserver<T>,
                                      public IDisposable,
                                      public std::enable_shared_from_this<ObserveOnMainThreadSink<T>> {
public:
    explicit ObserveOnMainThreadSink(ObserverPtr<T> downstream) : SinkBase<T>(std::move(downstream)) {}

    void Run(const Observable<T>& source) {
        Disposable upstream = source.Subscribe(ObserverPtr<T>(this->shared_from_this()));
        if (this->IsDone())
            return upstream.Dispose();
        _upstream = std::move(upstream);
    }
    void Dispose() override { this->Finish(); }

    void OnNext(const T& value) override {
        Engine::MainThreadDispatcher::Instance().Post(
            [self = this->shared_from_this(), value] { self->ForwardNext(value); });
    }
    void OnError(std::exception_ptr error) override {
        Engine::MainThreadDispatcher::Instance().Post(
            [self = this->shared_from_this(), error] { self->ForwardError(error); });
    }
    void OnCompleted() override {
        Engine::MainThreadDispatcher::Instance().Post(
            [self = this->shared_from_this()] { self->ForwardCompleted(); });
    }

private:
    void ReleaseUpstream() override { std::exchange(_upstream, {}).Dispose(); }
    Disposable _upstream;
};

template <class T>
Observable<T> MakeDelay(const Observable<T>& source, double amount, Clock clock) {
    return MakeObservable<T>([source, amount, clock](ObserverPtr<T> observer) {
        auto sink = std::make_shared<DelaySink<T>>(std::move(observer), amount, clock);
        sink->Run(source);
        return Disposable::Weak(sink);
    });
}

inline Observable<std::int64_t> MakeTimer(double dueIn, double period, TimeSource source) {
    return MakeObservable<std::int64_t>([dueIn, period, source](ObserverPtr<std::int64_t> observer) {
        auto sink = std::make_shared<TimerSink>(std::move(observer), dueIn, period, ClockOf(source));
        sink->Start();
        return Disposable::Weak(sink);
    });
}

template <class T>
Observable<T> MakeFrameTick(FramePhase phase, bool once) {
    return MakeObservable<T>([phase, once](ObserverPtr<T> observer) {
        auto sink = std::make_shared<FrameTickSink<T>>(std::move(observer), once);
        sink->Start(phase);
        return Disposable::Weak(sink);
    });
}

}  // namespace Detail

// 0 once `seconds` have passed on the clock, then completion.
inline Observable<std::int64_t> Timer(double seconds, TimeSource clock = TimeSource::Game) {
    return Detail::MakeTimer(seconds, -1.0, clock);
}
// 0 after `seconds`, then 1, 2... every `period` seconds.
inline Observable<std::int64_t> Timer(double seconds, double period, TimeSource clock = TimeSource::Game) {
    return Detail::MakeTimer(seconds, period, clock);
}
// 0, 1, 2... every `period` seconds, the first after one period.
inline Observable<std::int64_t> Interval(double period, TimeSource clock = TimeSource::Game) {
    return Detail::MakeTimer(period, period, clock);
}
// One Unit in the Update phase of the next frame, then completion.
inline Observable<Unit> NextFrame() {
    return Detail::MakeFrameTick<Unit>(FramePhase::Update, true);
}
// The frame count in every Update phase from the next frame on.
inline Observable<std::int64_t> EveryUpdate() {
    return Detail::MakeFrameTick<std::int64_t>(FramePhase::Update, false);
}
// The frame count in every LateUpdate phase from the next frame on.
inline Observable<std::int64_t> EveryLateUpdate() {
    return Detail::MakeFrameTick<std::int64_t>(FramePhase::LateUpdate, false);
}

template <class T>
Observable<T> Observable<T>::Delay(double seconds, TimeSource clock) const {
    return Detail::MakeDelay(*this, seconds, Detail::ClockOf(clock));
}

// Frames <= 0 pass values through unchanged.
template <class T>
Observable<T> Observable<T>::DelayFrame(int frames) const {
    if (frames <= 0)
        return *this;
    return Detail::MakeDelay(*this, static_cast<double>(frames), Detail::Clock::Frames);
}

template <class T>
Observable<T> Observable<T>::ObserveOnMainThread() const {
    return Detail::MakeObservable<T>([source = *this](ObserverPtr<T> observer) {
        auto sink = std::make_shared<Detail::ObserveOnMainThreadSink<T>>(std::move(observer));
        sink->Run(source);
        return Disposable::Weak(sink);
    });
}

}  // namespace Rx
