/*
 * Cuts a sequence down to part of itself: a leading count, what follows a leading count, the first
 * match, or whatever comes before another source speaks. The operators capture the source by value
 * and do their work at subscription, when a new sink is set up between source and observer, so
 * counters and flags are not shared between subscribers. Take, Skip and First filter inside OnNext
 * of a single sink. TakeUntil listens to two sources, so two small observers feed one sink that
 * holds both subscriptions.
 */
#pragma once

#include "rx/detail/ObservableClass.h"
#include "rx/detail/Sink.h"
#include "rx/operators/Creation.h"

#include <cstddef>
#include <stdexcept>

namespace Rx {

// The error First reports when its source ends without a matching value.
class EmptySequenceError : public std::runtime_error {
public:
    EmptySequenceError() : std::runtime_error("sequence contains no matching element") {}
};

namespace Detail {

// With a count of 2, the first value lowers the count to 1 and passes, and the second lowers it to
// 0 and leaves together with completion.
template <class T>
class TakeSink final : public UnarySink<T, T> {
public:
    TakeSink(ObserverPtr<T> downstream, std::size_t count)
        : UnarySink<T, T>(std::move(downstream)), _remaining(count) {}
    void OnNext(const T& value) override {
        // The zero test covers the time during which the last value is still being forwarded: a
        // value pushed from inside that call is dropped, and the unsigned count cannot wrap below
        // zero.
        if (this->IsDone() || _remaining == 0)
            return;
        // Counted before forwarding: downstream may push into the source re-entrantly.
        if (--_remaining == 0)
            return this->ForwardLast(value);
        this->ForwardNext(value);
    }

private:
    std::size_t _remaining;
};

// With a count of 2, the values 5, 6, 7 come out as 7 alone. A source that ends sooner just
// completes without values.
template <class T>
class SkipSink final : public UnarySink<T, T> {
public:
    SkipSink(ObserverPtr<T> downstream, std::size_t count)
        : UnarySink<T, T>(std::move(downstream)), _remaining(count) {}
    void OnNext(const T& value) override {
        if (_remaining > 0) {
            --_remaining;
            return;
        }
        this->ForwardNext(value);
    }

private:
    std::size_t _remaining;
};

template <class T, class P>
class FirstSink final : public UnarySink<T, T> {
public:
    FirstSink(ObserverPtr<T> downstream, P predicate)
        : UnarySink<T, T>(std::move(downstream)), _predicate(std::move(predicate)) {}
    void OnNext(const T& value) override {
        if (this->IsDone() || _matched)
            return;
        // The predicate is foreign code, so a throw from it becomes the subscriber's error instead
        // of unwinding into the source.
        bool match = false;
        std::exception_ptr error;
        if (!Guarded([&] { match = static_cast<bool>(_predicate(value)); }, error))
            return this->ForwardError(error);
        // The flag is tested again because the predicate itself may have pushed a value into the
        // source, and that inner value may already have matched.
        if (!match || _matched)
            return;
        // Marked before forwarding so that a re-entrant value cannot slip through as well.
        _matched = true;
        this->ForwardLast(value);
    }
    // A source may complete while its matching value is still being forwarded; the flag keeps that
    // from being reported as an empty sequence.
    void OnCompleted() override {
        if (_matched)
            return this->ForwardCompleted();
        this->ForwardError(std::make_exception_ptr(EmptySequenceError{}));
    }

private:
    bool _matched = false;
    P _predicate;
};

struct AlwaysTrue {
    template <class A>
    bool operator()(const A&) const {
        return true;
    }
};

// TakeUntil: the source's values pass until `other` produces one.
template <class T>
class TakeUntilSink final : public SinkBase<T>,
                            public IDisposable,
                            public std::enable_shared_from_this<TakeUntilSink<T>> {
public:
    explicit TakeUntilSink(ObserverPtr<T> downstream) : SinkBase<T>(std::move(downstream)) {}

    template <class U>
    void Run(const Observable<T>& source, const Observable<U>& other);
    void Dispose() override { this->Finish(); }

    void Next(const T& value) { this->ForwardNext(value); }
    void Error(std::exception_ptr error) { this->ForwardError(error); }
    void Completed() { this->ForwardCompleted(); }

private:
    // Each handle is moved out of its field before it is disposed, so a nested call finds an empty
    // field.
    void ReleaseUpstream() override {
        std::exchange(_source, {}).Dispose();
        std::exchange(_other, {}).Dispose();
    }
    Disposable _source;
    Disposable _other;
};

// Holds the sink strongly, which keeps it alive while the source holds this observer; the handle
// given to the subscriber is weak.
template <class T>
class TakeUntilSourceObserver final : public IObserver<T> {
public:
    explicit TakeUntilSourceObserver(std::shared_ptr<TakeUntilSink<T>> sink) : _sink(std::move(sink)) {}
    void OnNext(const T& value) override { _sink->Next(value); }
    void OnError(std::exception_ptr error) override { _sink->Error(error); }
    void OnCompleted() override { _sink->Completed(); }

private:
    std::shared_ptr<TakeUntilSink<T>> _sink;
};

template <class T, class U>
class TakeUntilOtherObserver final : public IObserver<U> {
public:
    explicit TakeUntilOtherObserver(std::shared_ptr<TakeUntilSink<T>> sink) : _sink(std::move(sink)) {}
    void OnNext(const U&) override { _sink->Completed(); }
    void OnError(std::exception_ptr error) override { _sink->Error(error); }
    // The other source ending without a value leaves the main sequence running.
    void OnCompleted() override {}

private:
    std::shared_ptr<TakeUntilSink<T>> _sink;
};

template <class T>
template <class U>
void TakeUntilSink<T>::Run(const Observable<T>& source, const Observable<U>& other) {
    // Needs the sink to be owned by a shared_ptr already, so Run cannot be called from the
    // constructor.
    auto self = this->shared_from_this();
    // The other source comes first: if it produces a value during Subscribe, the sequence
    // completes and the main source is never subscribed to.
    Disposable otherHandle = other.Subscribe(std::make_shared<TakeUntilOtherObserver<T, U>>(self));
    // If the sink ended during Subscribe, its release ran before this handle was stored, so the
    // handle has to be disposed here.
    if (this->IsDone())
        return otherHandle.Dispose();
    _other = std::move(otherHandle);
    Disposable sourceHandle = source.Subscribe(std::make_shared<TakeUntilSourceObserver<T>>(self));
    if (this->IsDone())
        return sourceHandle.Dispose();
    _source = std::move(sourceHandle);
}

}  // namespace Detail

template <class T>
Observable<T> Observable<T>::Take(std::size_t count) const {
    // TakeSink ends only on a value, so a count of zero is answered here, without subscribing to
    // the source.
    if (count == 0)
        return Empty<T>();
    return Detail::MakeObservable<T>([source = *this, count](ObserverPtr<T> observer) {
        return Detail::RunUnary<Detail::TakeSink<T>>(source, std::move(observer), count);
    });
}

template <class T>
Observable<T> Observable<T>::Skip(std::size_t count) const {
    return Detail::MakeObservable<T>([source = *this, count](ObserverPtr<T> observer) {
        return Detail::RunUnary<Detail::SkipSink<T>>(source, std::move(observer), count);
    });
}

template <class T>
Observable<T> Observable<T>::First() const {
    return First(Detail::AlwaysTrue{});
}

template <class T>
template <class P>
Observable<T> Observable<T>::First(P predicate) const {
    return Detail::MakeObservable<T>(
        [source = *this, predicate = std::move(predicate)](ObserverPtr<T> observer) {
            // The captured predicate is const and is copied into the sink, so a predicate with
            // state starts afresh for each subscriber.
            return Detail::RunUnary<Detail::FirstSink<T, P>>(source, std::move(observer), predicate);
        });
}

template <class T>
template <ObservableSource S>
Observable<T> Observable<T>::TakeUntil(const S& other) const {
    using U = ValueOf<S>;
    return Detail::MakeObservable<T>(
        [source = *this, other = Rx::AsObservable(other)](ObserverPtr<T> observer) {
            auto sink = std::make_shared<Detail::TakeUntilSink<T>>(std::move(observer));
            sink->template Run<U>(source, other);
            return Disposable::Weak(sink);
        });
}

}  // namespace Rx
