/*
 * Joins several observables into one sequence, either back to back (Concat, StartWith,
 * SelectConcat) or by following the newest one (Switch, SelectSwitch). A joining operator creates
 * its own sink per subscription, feeds it inner observables and hands back a weak handle to that
 * sink. Inner observables report through an InnerObserver tagged with a generation number, which
 * the sink compares with its own before acting. Since a source may emit or end inside Subscribe, a
 * returned handle is stored only after checking that it is still wanted.
 */
#pragma once

#include "rx/detail/ObservableClass.h"
#include "rx/detail/SideObserver.h"
#include "rx/detail/Sink.h"
#include "rx/operators/Transform.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Rx {
namespace Detail {

// Forwards an inner observable's calls to its sink with the generation it was started in, so
// the sink can ignore inner observables it has already left.
template <class V, class Sink>
class InnerObserver final : public IObserver<V> {
public:
    InnerObserver(std::shared_ptr<Sink> sink, std::uint64_t generation)
        : _sink(std::move(sink)), _generation(generation) {}
    void OnNext(const V& value) override { _sink->InnerNext(_generation, value); }
    void OnError(std::exception_ptr error) override { _sink->InnerError(_generation, error); }
    void OnCompleted() override { _sink->InnerCompleted(_generation); }

private:
    // A strong reference, so the sink lives as long as a source holds this observer; the
    // subscriber's own handle is made with Disposable::Weak.
    std::shared_ptr<Sink> _sink;
    std::uint64_t _generation;
};

// Concat: one inner observable at a time, the next subscribed when the current completes.
// Inner observables that complete during their own Subscribe are chained in a loop rather than
// by recursion, so a long run of synchronous sources cannot overflow the stack.
template <class V>
class ConcatSink final : public SinkBase<V>,
                         public IDisposable,
                         public std::enable_shared_from_this<ConcatSink<V>> {
public:
    explicit ConcatSink(ObserverPtr<V> downstream, bool outerDone)
        : SinkBase<V>(std::move(downstream)), _outerDone(outerDone) {}

    // Subscribes at once when nothing is running; otherwise the source waits in the queue until
    // InnerCompleted drains it. Once the sink is done, new sources are dropped without being
    // subscribed.
    void Enqueue(Observable<V> next) {
        if (this->IsDone())
            return;
        _queue.push_back(std::move(next));
        Drain();
    }
    // The outer observable can end the sink before its handle arrives here. ReleaseUpstream has
    // then already run with an empty _outer, so the late handle is disposed on the spot.
    void SetOuter(Disposable outer) {
        if (this->IsDone())
            return outer.Dispose();
        _outer = std::move(outer);
    }
    void Dispose() override { this->Finish(); }

    void Next(Side<0>, const Observable<V>& next) { Enqueue(next); }
    void Error(Side<0>, std::exception_ptr error) { this->ForwardError(error); }
    // Does not end the sequence by itself: Drain completes downstream once nothing is active and
    // the queue is empty, which may be right now.
    void Completed(Side<0>) {
        _outerDone = true;
        Drain();
    }

    void InnerNext(std::uint64_t generation, const V& value) {
        if (generation == _generation)
            this->ForwardNext(value);
    }
    void InnerError(std::uint64_t generation, std::exception_ptr error) {
        if (generation == _generation)
            this->ForwardError(error);
    }
    void InnerCompleted(std::uint64_t generation) {
        // Ignores a completion from an inner observable already left behind, and a repeated one
        // from the current.
        if (generation != _generation || !_active)
            return;
        // Must be cleared before Drain, whose loop stops at an active source. If the source
        // completes inside its own Subscribe, _current is still empty and the nested Drain returns
        // at once; the loop already running then takes the next source.
        _active = false;
        std::exchange(_current, {}).Dispose();
        Drain();
    }

private:
    // Example: A is running while B and C, both synchronous, are queued. When A completes, the
    // loop subscribes B as generation 2; B finishes inside Subscribe and clears _active, so the
    // same loop goes on to C as generation 3.
    void Drain() {
        if (_draining)
            return;
        _draining = true;
        while (!this->IsDone() && !_active) {
            if (_queue.empty()) {
                if (_outerDone)
                    this->ForwardCompleted();
                break;
            }
            // Taken out of the queue before Subscribe, which may re-enter and append to the queue
            // or clear it.
            Observable<V> next = std::move(_queue.front());
            _queue.pop_front();
            // Set before Subscribe so that a synchronous completion can clear it. Set afterwards,
            // it would mark a finished source as running and stall the queue.
            _active = true;
            const std::uint64_t generation = ++_generation;
            Disposable handle = next.Subscribe(
                std::make_shared<InnerObserver<V, ConcatSink>>(this->shared_from_this(), generation));
            // No generation check is needed here: _draining keeps any other inner observable from
            // starting during this Subscribe, so an inactive state means this one has completed.
            if (this->IsDone() || !_active) {
                handle.Dispose();
            } else {
                _current = std::move(handle);
            }
        }
        _draining = false;
    }
    // Drops the sources still waiting, then both handles. Each field is emptied before its handle
    // is disposed, so a re-entrant call finds nothing left to dispose.
    void ReleaseUpstream() override {
        _queue.clear();
        std::exchange(_current, {}).Dispose();
        std::exchange(_outer, {}).Dispose();
    }

    std::deque<Observable<V>> _queue;
    Disposable _current;
    Disposable _outer;
    std::uint64_t _generation = 0;
    bool _active = false;
    bool _outerDone;
    bool _draining = false;
};

// Switch: follows the newest inner observable and drops the previous one; completes when the
// outer one and the current inner one have completed.
template <class V>
class SwitchSink final : public SinkBase<V>,
                         public IDisposable,
                         public std::enable_shared_from_this<SwitchSink<V>> {
public:
    explicit SwitchSink(ObserverPtr<V> downstream) : SinkBase<V>(std::move(downstream)) {}

    void SetOuter(Disposable outer) {
        if (this->IsDone())
            return outer.Dispose();
        _outer = std::move(outer);
    }
    void Dispose() override { this->Finish(); }

    void Next(Side<0>, const Observable<V>& inner) {
        if (this->IsDone())
            return;
        // Raised before the old inner observable is disposed, so whatever that one still sends is
        // already stale. With A started as 1 and B as 2, a late value from A arrives with 1 and is
        // ignored.
        const std::uint64_t generation = ++_generation;
        std::exchange(_inner, {}).Dispose();
        // Set before Subscribe, because an inner observable that completes synchronously resets it
        // through InnerCompleted.
        _hasInner = true;
        Disposable handle = inner.Subscribe(
            std::make_shared<InnerObserver<V, SwitchSink>>(this->shared_from_this(), generation));
        // The inner one may have completed, or been replaced by a re-entrant switch, meanwhile.
        if (this->IsDone() || generation != _generation || !_hasInner) {
            handle.Dispose();
        } else {
            _inner = std::move(handle);
        }
    }
    void Error(Side<0>, std::exception_ptr error) { this->ForwardError(error); }
    // With an inner observable still running, only the flag is set and InnerCompleted ends the
    // sequence later.
    void Completed(Side<0>) {
        _outerDone = true;
        if (!_hasInner)
            this->ForwardCompleted();
    }

    void InnerNext(std::uint64_t generation, const V& value) {
        if (generation == _generation)
            this->ForwardNext(value);
    }
    void InnerError(std::uint64_t generation, std::exception_ptr error) {
        if (generation == _generation)
            this->ForwardError(error);
    }
    // Between two inner observables the sequence stays open: completion is forwarded only if the
    // outer one has ended too.
    void InnerCompleted(std::uint64_t generation) {
        if (generation != _generation)
            return;
        _hasInner = false;
        std::exchange(_inner, {}).Dispose();
        if (_outerDone)
            this->ForwardCompleted();
    }

private:
    void ReleaseUpstream() override {
        std::exchange(_inner, {}).Dispose();
        std::exchange(_outer, {}).Dispose();
    }

    Disposable _inner;
    Disposable _outer;
    std::uint64_t _generation = 0;
    bool _hasInner = false;
    bool _outerDone = false;
};

// The captured vector is left intact, so every subscription copies the sources into its own queue
// and plays them from the first. With no sources the result completes at once.
template <class V>
Observable<V> ConcatAll(std::vector<Observable<V>> sources) {
    return MakeObservable<V>([sources = std::move(sources)](ObserverPtr<V> observer) {
        // Starts with the outer side open, since the queue can run empty between two Enqueue
        // calls. If the first of two sources is synchronous, it finishes inside its Enqueue; were
        // the outer side already marked done, Drain would complete before the second was added.
        auto sink = std::make_shared<ConcatSink<V>>(std::move(observer), false);
        for (const auto& source : sources)
            sink->Enqueue(source);
        // Marks the list as finished; without it the sink would wait for further sources after the
        // last one.
        sink->Completed(Side<0>{});
        return Disposable::Weak(sink);
    });
}

// Emits the given values in order during Subscribe, then completes.
template <class V>
Observable<V> FromValues(std::vector<V> values) {
    return MakeObservable<V>([values = std::move(values)](ObserverPtr<V> observer) {
        for (const auto& value : values)
            observer->OnNext(value);
        observer->OnCompleted();
        return Disposable{};
    });
}

}  // namespace Detail

// The element type comes from the first source, and the others must convert to observables of that
// type.
template <ObservableSource S, ObservableSource... Rest>
Observable<ValueOf<S>> Concat(const S& first, const Rest&... rest) {
    return Detail::ConcatAll<ValueOf<S>>({AsObservable(first), AsObservable(rest)...});
}
template <class T>
Observable<T> Concat(std::vector<Observable<T>> sources) {
    return Detail::ConcatAll<T>(std::move(sources));
}

template <class T>
template <class... V>
requires(sizeof...(V) > 0 &&
         (std::convertible_to<V, T> && ...)) Observable<T> Observable<T>::StartWith(V&&... values)
const {
    std::vector<T> first;
    first.reserve(sizeof...(V));
    (first.emplace_back(std::forward<V>(values)), ...);
    // The given values are emitted during Subscribe, and this observable is subscribed after they
    // have completed.
    return Detail::ConcatAll<T>({Detail::FromValues<T>(std::move(first)), *this});
}

template <class T>
template <ObservableSource S, ObservableSource... Rest>
Observable<T> Observable<T>::Concat(const S& next, const Rest&... rest) const {
    return Detail::ConcatAll<T>({*this, Rx::AsObservable(next), Rx::AsObservable(rest)...});
}

template <class T>
template <class U>
requires NestedObservable<U> Observable<typename U::ValueType> Observable<T>::Concat()
const {
    using V = typename U::ValueType;
    return Detail::MakeObservable<V>([outer = *this](ObserverPtr<V> observer) {
        auto sink = std::make_shared<Detail::ConcatSink<V>>(std::move(observer), false);
        sink->SetOuter(
            outer.Subscribe(std::make_shared<Detail::SideObserver<U, Detail::ConcatSink<V>, 0>>(sink)));
        return Disposable::Weak(sink);
    });
}

template <class T>
template <class U>
requires NestedObservable<U> Observable<typename U::ValueType> Observable<T>::Switch()
const {
    using V = typename U::ValueType;
    return Detail::MakeObservable<V>([outer = *this](ObserverPtr<V> observer) {
        auto sink = std::make_shared<Detail::SwitchSink<V>>(std::move(observer));
        // The outer observable may emit, switch or fail inside this Subscribe, before SetOuter has
        // its handle; SetOuter handles the case where the sink is already done.
        sink->SetOuter(
            outer.Subscribe(std::make_shared<Detail::SideObserver<U, Detail::SwitchSink<V>, 0>>(sink)));
        return Disposable::Weak(sink);
    });
}

template <class T>
template <class F>
Observable<ValueOf<ResultOf<F, T>>> Observable<T>::SelectSwitch(F selector) const {
    // Select produces an observable of observables, which Switch then flattens, so a new source
    // value abandons the previous value's inner observable.
    return Select(Detail::ToObservableSelector<F>{std::move(selector)}).Switch();
}

template <class T>
template <class F>
Observable<ValueOf<ResultOf<F, T>>> Observable<T>::SelectConcat(F selector) const {
    // Unlike SelectSwitch, no inner observable is abandoned for a newer one: the results are
    // queued and played in source order.
    return Select(Detail::ToObservableSelector<F>{std::move(selector)}).Concat();
}

}  // namespace Rx
