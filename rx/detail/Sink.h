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

// An operator over one source. Its handle is the upstream subscription itself, so disposing
// downstream stops the source from delivering; the sink adds no allocation of its own.
template <class TIn, class TOut>
class UnarySink : public SinkBase<TOut>, public IObserver<TIn> {
public:
    void OnError(std::exception_ptr error) override { this->ForwardError(error); }
    void OnCompleted() override { this->ForwardCompleted(); }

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

// Subscribes a new Sink(observer, args...) to `source`; returns the upstream handle.
template <class Sink, class T, class TOut, class... Args>
Disposable RunUnary(const Observable<T>& source, ObserverPtr<TOut> observer, Args&&... args) {
    auto sink = std::make_shared<Sink>(std::move(observer), std::forward<Args>(args)...);
    Disposable upstream = source.Subscribe(ObserverPtr<T>(sink));
    sink->SetUpstream(upstream);
    return upstream;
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
