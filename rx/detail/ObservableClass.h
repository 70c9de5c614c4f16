#pragma once

#include "rx/Callbacks.h"
#include "rx/Disposable.h"
#include "rx/IObservable.h"
#include "rx/IObserver.h"
#include "rx/Unit.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace Rx {

template <class T>
class Observable;
template <class T>
class ConnectableObservable;
template <class T>
struct Pair;

// Which clock a timer counts in: game time follows the time scale, unscaled time does not.
enum class TimeSource { Game, Unscaled };

namespace Detail {

template <class S>
struct IsObservableValue : std::false_type {};
template <class T>
struct IsObservableValue<Observable<T>> : std::true_type {};

template <class S>
struct SharedPointee {};
template <class D>
struct SharedPointee<std::shared_ptr<D>> {
    using Type = D;
};

}  // namespace Detail

// Anything that can be turned into an Observable<T>: an Observable itself, a shared pointer to
// an IObservable implementation (a feature stream's interface), or a subject, connectable or
// other type with AsObservable().
template <class S>
concept ObservableSource = Detail::IsObservableValue<std::remove_cvref_t<S>>::value ||
    requires(const std::remove_cvref_t<S>& s) {
    typename std::remove_cvref_t<S>::ValueType;
    { s.AsObservable() } -> std::same_as<Observable<typename std::remove_cvref_t<S>::ValueType>>;
} || requires {
    typename Detail::SharedPointee<std::remove_cvref_t<S>>::Type::ValueType;
    requires std::derived_from<
        typename Detail::SharedPointee<std::remove_cvref_t<S>>::Type,
        IObservable<typename Detail::SharedPointee<std::remove_cvref_t<S>>::Type::ValueType>>;
};

namespace Detail {

template <class S>
struct SourceValue {
    using Type = typename S::ValueType;
};
template <class D>
struct SourceValue<std::shared_ptr<D>> {
    using Type = typename D::ValueType;
};

}  // namespace Detail

template <ObservableSource S>
using ValueOf = typename Detail::SourceValue<std::remove_cvref_t<S>>::Type;

template <ObservableSource S>
Observable<ValueOf<S>> AsObservable(const S& source);

template <class F, class... A>
using ResultOf = std::decay_t<std::invoke_result_t<F&, const A&...>>;

template <class S>
concept NestedObservable = Detail::IsObservableValue<S>::value;

// The composable view of a source: a cheap value (one shared pointer) with the operators as
// members. Operators build a new Observable and subscribe nothing until Subscribe is called;
// each subscription runs the chain anew unless Publish/Share/Replay shares it.
//
// Ownership: a source holds its observers; handles only point back weakly or until the
// subscription ends, so a chain lives exactly as long as its source keeps it. The one cycle this
// cannot see is a chain that holds a definition of its own source: a source concatenated with
// itself, or a selector capturing the chain's source by value. Such a subscription keeps that
// source alive until it ends; dispose it (controllers and streams always do, through their
// composite disposable).
template <class T>
class Observable {
public:
    using ValueType = T;

    Observable() = default;
    Observable(std::shared_ptr<IObservable<T>> source) : _source(std::move(source)) {}
    template <class D>
    requires(std::derived_from<D, IObservable<T>> && !std::same_as<D, IObservable<T>>)
        Observable(std::shared_ptr<D> source)
        : _source(std::move(source)) {}

    // False for a default-constructed Observable, which has no source yet.
    explicit operator bool() const { return static_cast<bool>(_source); }
    const std::shared_ptr<IObservable<T>>& Source() const { return _source; }
    Observable AsObservable() const { return *this; }

    // Subscribing to an Observable without a source logs an error and returns an empty handle.
    Disposable Subscribe(ObserverPtr<T> observer) const;
    Disposable Subscribe() const;
    template <NextCallback<T> N>
    Disposable Subscribe(N onNext) const;
    template <NextCallback<T> N, ErrorCallback E>
    Disposable Subscribe(N onNext, E onError) const;
    template <NextCallback<T> N, ErrorCallback E, CompletedCallback C>
    Disposable Subscribe(N onNext, E onError, C onCompleted) const;

    // ---- Transform (rx/operators/Transform.h) ----
    template <class F>
    Observable<ResultOf<F, T>> Select(F selector) const;
    template <class P>
    Observable<T> Where(P predicate) const;
    // Running fold; without a seed the first value starts the accumulation.
    template <class F>
    Observable<T> Scan(F accumulator) const;
    template <class A, class F>
    Observable<A> Scan(A seed, F accumulator) const;
    Observable<T> DistinctUntilChanged() const;
    template <class Eq>
    Observable<T> DistinctUntilChanged(Eq equal) const;
    // (previous, current) for every value after the first.
    Observable<Pair<T>> Pairwise() const;
    template <NextCallback<T> N>
    Observable<T> Do(N onNext) const;
    template <NextCallback<T> N, ErrorCallback E, CompletedCallback C>
    Observable<T> Do(N onNext, E onError, C onCompleted) const;
    Observable<Unit> AsUnit() const;

    // ---- Slicing (rx/operators/Slice.h) ----
    Observable<T> Take(std::size_t count) const;
    // The first value, then completion; an error if the source completes empty.
    Observable<T> First() const;
    template <class P>
    Observable<T> First(P predicate) const;
    Observable<T> Skip(std::size_t count) const;
    // Completes when `other` produces its first value.
    template <ObservableSource S>
    Observable<T> TakeUntil(const S& other) const;

    // ---- Sequencing (rx/operators/Sequence.h) ----
    template <class... V>
    requires(sizeof...(V) > 0 && (std::convertible_to<V, T> && ...)) Observable<T> StartWith(V&&... values)
    const;
    template <ObservableSource S, ObservableSource... Rest>
    Observable<T> Concat(const S& next, const Rest&... rest) const;
    // On an observable of observables: subscribes to the inner ones one after another.
    template <class U = T>
    requires NestedObservable<U> Observable<typename U::ValueType> Concat()
    const;
    // On an observable of observables: follows only the newest inner observable.
    template <class U = T>
    requires NestedObservable<U> Observable<typename U::ValueType> Switch()
    const;
    template <class F>
    Observable<ValueOf<ResultOf<F, T>>> SelectSwitch(F selector) const;
    template <class F>
    Observable<ValueOf<ResultOf<F, T>>> SelectConcat(F selector) const;

    // ---- Combining (rx/operators/Combine.h) ----
    template <ObservableSource S, ObservableSource... Rest>
    Observable<T> Merge(const S& other, const Rest&... rest) const;
    // On an observable of observables: all inner values as they come.
    template <class U = T>
    requires NestedObservable<U> Observable<typename U::ValueType> Merge()
    const;
    template <class F>
    Observable<ValueOf<ResultOf<F, T>>> SelectMany(F selector) const;
    template <ObservableSource S, class F>
    Observable<ResultOf<F, T, ValueOf<S>>> CombineLatest(const S& other, F selector) const;
    template <ObservableSource S, class F>
    Observable<ResultOf<F, T, ValueOf<S>>> WithLatestFrom(const S& other, F selector) const;

    // ---- Time and frames (rx/operators/Time.h) ----
    Observable<T> Delay(double seconds, TimeSource clock = TimeSource::Game) const;
    Observable<T> DelayFrame(int frames) const;
    Observable<T> ObserveOnMainThread() const;

    // ---- Sharing (rx/ConnectableObservable.h) ----
    ConnectableObservable<T> Publish() const;
    ConnectableObservable<T> Replay(std::size_t bufferSize) const;
    ConnectableObservable<T> Replay() const;
    Observable<T> Share() const;

private:
    std::shared_ptr<IObservable<T>> _source;
};

namespace Detail {

template <class T, class Fn>
class FunctionObservable final : public IObservable<T> {
public:
    explicit FunctionObservable(Fn subscribe) : _subscribe(std::move(subscribe)) {}
    using IObservable<T>::Subscribe;
    Disposable Subscribe(ObserverPtr<T> observer) override { return _subscribe(std::move(observer)); }

private:
    Fn _subscribe;
};

// An Observable whose Subscribe is `subscribe(ObserverPtr<T>) -> Disposable`.
template <class T, class Fn>
Observable<T> MakeObservable(Fn subscribe) {
    return Observable<T>(std::make_shared<FunctionObservable<T, Fn>>(std::move(subscribe)));
}

void LogMissingSource();

}  // namespace Detail

template <class T>
Disposable Observable<T>::Subscribe(ObserverPtr<T> observer) const {
    if (!_source) {
        Detail::LogMissingSource();
        return {};
    }
    return _source->Subscribe(std::move(observer));
}

template <class T>
Disposable Observable<T>::Subscribe() const {
    return Detail::SubscribeCallbacks<T>(*this, Detail::IgnoreValue{}, Detail::LogError{},
                                         Detail::IgnoreCompletion{});
}

template <class T>
template <NextCallback<T> N>
Disposable Observable<T>::Subscribe(N onNext) const {
    return Detail::SubscribeCallbacks<T>(*this, std::move(onNext), Detail::LogError{},
                                         Detail::IgnoreCompletion{});
}

template <class T>
template <NextCallback<T> N, ErrorCallback E>
Disposable Observable<T>::Subscribe(N onNext, E onError) const {
    return Detail::SubscribeCallbacks<T>(*this, std::move(onNext), std::move(onError),
                                         Detail::IgnoreCompletion{});
}

template <class T>
template <NextCallback<T> N, ErrorCallback E, CompletedCallback C>
Disposable Observable<T>::Subscribe(N onNext, E onError, C onCompleted) const {
    return Detail::SubscribeCallbacks<T>(*this, std::move(onNext), std::move(onError),
                                         std::move(onCompleted));
}

template <ObservableSource S>
Observable<ValueOf<S>> AsObservable(const S& source) {
    using V = std::remove_cvref_t<S>;
    if constexpr (Detail::IsObservableValue<V>::value) {
        return source;
    } else if constexpr (requires { source.AsObservable(); }) {
        return source.AsObservable();
    } else {
        return Observable<ValueOf<S>>(std::shared_ptr<IObservable<ValueOf<S>>>(source));
    }
}

}  // namespace Rx
