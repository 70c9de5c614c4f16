#pragma once

#include "rx/detail/ObservableClass.h"

#include <exception>
#include <memory>
#include <utility>

namespace Rx::Detail {

// Downstream side of an operator: forwards to the next observer and enforces the grammar
// (nothing after the terminal notification). Subclasses release their upstream subscriptions
// in ReleaseUpstream, which runs once, right before the terminal notification goes out.
template <class TOut>
class SinkBase {
public:
    virtual ~SinkBase() = default;

protected:
    explicit SinkBase(ObserverPtr<TOut> downstream) : _downstream(std::move(downstream)) {}

    bool IsDone() const { return _done; }
    void ForwardNext(const TOut& value) {
        if (!_done)
            _downstream->OnNext(value);
    }
    void ForwardError(std::exception_ptr error) {
        if (!Finish())
            return;
        _downstream->OnError(error);
    }
    void ForwardCompleted() {
        if (!Finish())
            return;
        _downstream->OnCompleted();
    }
    // A sequence's last value and its completion. The sequence ends even if downstream throws
    // on the value (the exception goes on), so the value is never delivered twice.
    void ForwardLast(const TOut& value) {
        if (_done)
            return;
        try {
            _downstream->OnNext(value);
        } catch (...) {
            Finish();
            throw;
        }
        ForwardCompleted();
    }
    // Stops without notifying anyone (the subscription was disposed).
    bool Finish() {
        if (_done)
            return false;
        _done = true;
        ReleaseUpstream();
        return true;
    }
    virtual void ReleaseUpstream() = 0;

private:
    // Kept until the sink dies: the downstream observer may be running right now.
    ObserverPtr<TOut> _downstream;
    bool _done = false;
};

// An operator over one source. Its handle (a weak one) reaches the sink itself, not just the
// upstream subscription: a downstream observer that disposes inside a call the sink forwarded
// must stop the sink too, or it would go on to deliver the rest of that call (Take's
// completion after its last value, Do's value after its callback).
template <class TIn, class TOut>
class UnarySink : public SinkBase<TOut>, public IObserver<TIn>, public IDisposable {
public:
    void OnError(std::exception_ptr error) override { this->ForwardError(error); }
    void OnCompleted() override { this->ForwardCompleted(); }
    void Dispose() override { this->Finish(); }

    // The source may end the sequence during Subscribe, before its handle exists.
    void SetUpstream(const Disposable& upstream) {
        if (this->IsDone()) {
            Disposable(upstream).Dispose();
        } else {
            _upstream = upstream;
        }
    }

protected:
    explicit UnarySink(ObserverPtr<TOut> downstream) : SinkBase<TOut>(std::move(downstream)) {}
    void ReleaseUpstream() override { std::exchange(_upstream, {}).Dispose(); }

private:
    Disposable _upstream;
};

// Subscribes a new Sink(observer, args...) to `source`; returns the sink's handle.
template <class Sink, class T, class TOut, class... Args>
Disposable RunUnary(const Observable<T>& source, ObserverPtr<TOut> observer, Args&&... args) {
    auto sink = std::make_shared<Sink>(std::move(observer), std::forward<Args>(args)...);
    sink->SetUpstream(source.Subscribe(ObserverPtr<T>(sink)));
    return Disposable::Weak(std::weak_ptr<IDisposable>(sink));
}

// Calls `f`, turning a throw into the sink's error. False when it threw.
template <class F>
bool Guarded(F&& f, std::exception_ptr& error) {
    try {
        f();
        return true;
    } catch (...) {
        error = std::current_exception();
        return false;
    }
}

}  // namespace Rx::Detail
