#pragma once

#include "rx/Callbacks.h"
#include "rx/Disposable.h"
#include "rx/IObserver.h"

namespace Rx {

// A source of values. Feature streams implement this interface; wrap one in Observable<T>
// (Rx::AsObservable) to compose it with operators.
//
// A stream interface that a stream base also implements must derive from this interface
// *virtually* (`class IFoo : public virtual Rx::IObservable<int>`), so that one class can be
// `Foo : Common::Rx::SimpleStream<int>, IFoo` with a single Subscribe.
//
// The callback overloads are non-virtual conveniences; a class that overrides Subscribe adds
// `using Rx::IObservable<T>::Subscribe;` to keep them visible.
template <class T>
class IObservable {
public:
    using ValueType = T;

    virtual ~IObservable() = default;
    virtual Disposable Subscribe(ObserverPtr<T> observer) = 0;

    template <NextCallback<T> N>
    Disposable Subscribe(N onNext) {
        return Detail::SubscribeCallbacks<T>(*this, std::move(onNext), Detail::LogError{},
                                             Detail::IgnoreCompletion{});
    }
    template <NextCallback<T> N, ErrorCallback E>
    Disposable Subscribe(N onNext, E onError) {
        return Detail::SubscribeCallbacks<T>(*this, std::move(onNext), std::move(onError),
                                             Detail::IgnoreCompletion{});
    }
    template <NextCallback<T> N, ErrorCallback E, CompletedCallback C>
    Disposable Subscribe(N onNext, E onError, C onCompleted) {
        return Detail::SubscribeCallbacks<T>(*this, std::move(onNext), std::move(onError),
                                             std::move(onCompleted));
    }
};

}  // namespace Rx
