/*
 * Implements the operators that handle one value at a time. Each operator returns a new Observable
 * whose lambda holds a copy of the source and of the user's callables. When someone subscribes,
 * the lambda hands them to RunUnary together with the sink type that does the work. State such as
 * a running total or the previous value lives in the sink, so it belongs to one subscription and
 * is not shared between subscribers. A sink drops input once IsDone, runs the user's callable
 * inside Guarded, and then forwards either the result or the caught exception as an error.
 */
#pragma once

#include "rx/detail/ObservableClass.h"
#include "rx/detail/Sink.h"

#include <optional>
#include <type_traits>

namespace Rx {

// Two consecutive values of a sequence, as Pairwise emits them.
template <class T>
struct Pair {
    T previous;
    T current;
    friend bool operator==(const Pair&, const Pair&) = default;
};

namespace Detail {

template <class T, class U, class F>
class SelectSink final : public UnarySink<T, U> {
public:
    SelectSink(ObserverPtr<U> downstream, F selector)
        : UnarySink<T, U>(std::move(downstream)), _selector(std::move(selector)) {}
    void OnNext(const T& value) override {
        if (this->IsDone())
            return;
        // The optional lets U lack a default constructor: emplace builds the result inside the
        // guard. After a successful guard it holds a value, so the dereference below has something
        // to read.
        std::optional<U> result;
        std::exception_ptr error;
        if (!Guarded([&] { result.emplace(_selector(value)); }, error))
            return this->ForwardError(error);
        // Forwarding stays outside Guarded, so an exception from downstream is not mistaken for a
        // failure of the selector.
        this->ForwardNext(*result);
    }

private:
    F _selector;
};

template <class T, class P>
class WhereSink final : public UnarySink<T, T> {
public:
    WhereSink(ObserverPtr<T> downstream, P predicate)
        : UnarySink<T, T>(std::move(downstream)), _predicate(std::move(predicate)) {}
    void OnNext(const T& value) override {
        if (this->IsDone())
            return;
        bool pass = false;
        std::exception_ptr error;
        // The cast accepts predicates whose result converts to bool only explicitly. A predicate
        // that throws ends the sequence with its error instead of counting as a rejection.
        if (!Guarded([&] { pass = static_cast<bool>(_predicate(value)); }, error))
            return this->ForwardError(error);
        if (pass)
            this->ForwardNext(value);
    }

private:
    P _predicate;
};

// Emits every intermediate accumulation, but not the seed itself. Adding the values 1, 2 to a seed
// of 10 emits 11, 13; without a seed it emits 1, 3.
template <class T, class A, class F>
class ScanSink final : public UnarySink<T, A> {
public:
    // An empty seed means that the first value is taken over as it is and the accumulator first
    // runs on the second one.
    ScanSink(ObserverPtr<A> downstream, std::optional<A> seed, F accumulator)
        : UnarySink<T, A>(std::move(downstream)),
          _accumulated(std::move(seed)),
          _accumulator(std::move(accumulator)) {}
    void OnNext(const T& value) override {
        if (this->IsDone())
            return;
        std::exception_ptr error;
        bool ok = Guarded(
            [&] {
                // The constexpr test lets a seeded Scan compile when A cannot be built from T.
                // Such a sink gets a seed from the Scan overload that takes one, so the optional
                // is engaged by the time it is read below.
                if (_accumulated) {
                    _accumulated = _accumulator(*_accumulated, value);
                } else if constexpr (std::is_constructible_v<A, const T&>) {
                    // Unseeded: the first value starts the accumulation (only when T is A).
                    _accumulated.emplace(value);
                }
            },
            error);
        if (!ok)
            return this->ForwardError(error);
        // A copy: re-entrant values may move the accumulator on while downstream runs.
        A current = *_accumulated;
        this->ForwardNext(current);
    }

private:
    std::optional<A> _accumulated;
    F _accumulator;
};

// Drops a value equal to the last one forwarded, not to every earlier one: 1, 1, 2, 1 comes out as
// 1, 2, 1.
template <class T, class Eq>
class DistinctSink final : public UnarySink<T, T> {
public:
    DistinctSink(ObserverPtr<T> downstream, Eq equal)
        : UnarySink<T, T>(std::move(downstream)), _equal(std::move(equal)) {}
    void OnNext(const T& value) override {
        if (this->IsDone())
            return;
        bool same = false;
        std::exception_ptr error;
        // For the first value the short circuit skips the comparer, as there is nothing to compare
        // with yet.
        if (!Guarded([&] { same = _last.has_value() && static_cast<bool>(_equal(*_last, value)); }, error))
            return this->ForwardError(error);
        // A dropped value does not replace _last. With a comparer that tolerates a difference of
        // 1, the values 0, 0.6, 1.2 give 0 and 1.2, because 1.2 is measured against 0.
        if (same)
            return;
        // Stored before forwarding, so that a value arriving re-entrantly from downstream is
        // compared with this one.
        if (_last) {
            *_last = value;
        } else {
            _last.emplace(value);
        }
        this->ForwardNext(value);
    }

private:
    std::optional<T> _last;
    Eq _equal;
};

// Emits one pair fewer than the values it receives: 1, 2, 3 gives (1, 2) and (2, 3), and a single
// value gives none.
template <class T>
class PairwiseSink final : public UnarySink<T, Pair<T>> {
public:
    explicit PairwiseSink(ObserverPtr<Pair<T>> downstream) : UnarySink<T, Pair<T>>(std::move(downstream)) {}
    void OnNext(const T& value) override {
        if (this->IsDone())
            return;
        if (!_previous) {
            _previous.emplace(value);
            return;
        }
        // The pair copies the old value before it is overwritten, and the overwrite comes before
        // forwarding, so a re-entrant value is paired with this one.
        Pair<T> pair{*_previous, value};
        *_previous = value;
        this->ForwardNext(pair);
    }

private:
    std::optional<T> _previous;
};

// Runs each callback before downstream hears of the event. If a callback throws, its exception is
// forwarded as an error in place of that event.
template <class T, class N, class E, class C>
class DoSink final : public UnarySink<T, T> {
public:
    DoSink(ObserverPtr<T> downstream, N onNext, E onError, C onCompleted)
        : UnarySink<T, T>(std::move(downstream)),
          _onNext(std::move(onNext)),
          _onError(std::move(onError)),
          _onCompleted(std::move(onCompleted)) {}
    void OnNext(const T& value) override {
        if (this->IsDone())
            return;
        std::exception_ptr error;
        if (!Guarded([&] { InvokeNext(_onNext, value); }, error))
            return this->ForwardError(error);
        // Reached only when the callback returned normally. A throwing _onNext goes directly to
        // ForwardError and not through OnError, so _onError is not run for it.
        this->ForwardNext(value);
    }
    void OnError(std::exception_ptr error) override {
        if (this->IsDone())
            return;
        // Kept apart from the incoming error, because downstream gets just one of them: the
        // callback's own failure if it throws, else the original.
        std::exception_ptr failure;
        if (!Guarded([&] { _onError(error); }, failure))
            return this->ForwardError(failure);
        this->ForwardError(error);
    }
    void OnCompleted() override {
        if (this->IsDone())
            return;
        // A throwing completion callback turns the completion into an error.
        std::exception_ptr failure;
        if (!Guarded([&] { _onCompleted(); }, failure))
            return this->ForwardError(failure);
        this->ForwardCompleted();
    }

private:
    N _onNext;
    E _onError;
    C _onCompleted;
};

// Wraps a selector that returns any observable source so that it returns an Observable.
template <class F>
struct ToObservableSelector {
    F selector;
    // The trailing return type takes part in overload resolution, so a constraint can reject a
    // selector whose result AsObservable does not accept, instead of failing inside the body.
    template <class A>
    auto operator()(const A& value) -> decltype(Rx::AsObservable(selector(value))) {
        return Rx::AsObservable(selector(value));
    }
};

// Ignores the error only as a callback: DoSink::OnError still forwards it afterwards.
struct IgnoreErrorCallback {
    void operator()(const std::exception_ptr&) const {}
};

struct EqualTo {
    template <class A>
    bool operator()(const A& a, const A& b) const {
        return a == b;
    }
};

}  // namespace Detail

template <class T>
template <class F>
Observable<ResultOf<F, T>> Observable<T>::Select(F selector) const {
    using U = ResultOf<F, T>;
    // The lambda is not mutable, so its captures are const and the sink's by-value parameter
    // receives a copy of the selector. A stateful selector therefore starts afresh for each
    // subscriber.
    return Detail::MakeObservable<U>(
        [source = *this, selector = std::move(selector)](ObserverPtr<U> observer) {
            return Detail::RunUnary<Detail::SelectSink<T, U, F>>(source, std::move(observer), selector);
        });
}

template <class T>
template <class P>
Observable<T> Observable<T>::Where(P predicate) const {
    return Detail::MakeObservable<T>(
        [source = *this, predicate = std::move(predicate)](ObserverPtr<T> observer) {
            return Detail::RunUnary<Detail::WhereSink<T, P>>(source, std::move(observer), predicate);
        });
}

template <class T>
template <class F>
Observable<T> Observable<T>::Scan(F accumulator) const {
    // The empty optional selects the unseeded path of ScanSink, which works because the
    // accumulated type is T itself.
    return Detail::MakeObservable<T>(
        [source = *this, accumulator = std::move(accumulator)](ObserverPtr<T> observer) {
            return Detail::RunUnary<Detail::ScanSink<T, T, F>>(source, std::move(observer),
                                                               std::optional<T>{}, accumulator);
        });
}

template <class T>
template <class A, class F>
Observable<A> Observable<T>::Scan(A seed, F accumulator) const {
    // The seed is copied on each subscription and never changed here, so every subscriber starts
    // from the same value.
    return Detail::MakeObservable<A>([source = *this, seed = std::move(seed),
                                      accumulator = std::move(accumulator)](ObserverPtr<A> observer) {
        return Detail::RunUnary<Detail::ScanSink<T, A, F>>(source, std::move(observer),
                                                           std::optional<A>(seed), accumulator);
    });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    // T needs operator== only if this overload is used; the other one relies on the given comparer
    // alone.
    return DistinctUntilChanged(Detail::EqualTo{});
}

template <class T>
template <class Eq>
Observable<T> Observable<T>::DistinctUntilChanged(Eq equal) const {
    return Detail::MakeObservable<T>([source = *this, equal = std::move(equal)](ObserverPtr<T> observer) {
        return Detail::RunUnary<Detail::DistinctSink<T, Eq>>(source, std::move(observer), equal);
    });
}

template <class T>
Observable<Pair<T>> Observable<T>::Pairwise() const {
    return Detail::MakeObservable<Pair<T>>([source = *this](ObserverPtr<Pair<T>> observer) {
        return Detail::RunUnary<Detail::PairwiseSink<T>>(source, std::move(observer));
    });
}

template <class T>
template <NextCallback<T> N>
Observable<T> Observable<T>::Do(N onNext) const {
    return Do(std::move(onNext), Detail::IgnoreErrorCallback{}, Detail::IgnoreCompletion{});
}

template <class T>
template <NextCallback<T> N, ErrorCallback E, CompletedCallback C>
Observable<T> Observable<T>::Do(N onNext, E onError, C onCompleted) const {
    return Detail::MakeObservable<T>([source = *this, onNext = std::move(onNext),
                                      onError = std::move(onError),
                                      onCompleted = std::move(onCompleted)](ObserverPtr<T> observer) {
        return Detail::RunUnary<Detail::DoSink<T, N, E, C>>(source, std::move(observer), onNext, onError,
                                                            onCompleted);
    });
}

template <class T>
Observable<Unit> Observable<T>::AsUnit() const {
    // Keeps the number and timing of the values, and lets errors and completion through, but drops
    // the content.
    return Select([](const T&) { return Unit{}; });
}

}  // namespace Rx
