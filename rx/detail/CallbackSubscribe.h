#pragma once

#include "rx/detail/ObservableClass.h"

namespace Rx::Detail {

// The callback forms of Subscribe for a handle type that can turn itself into an Observable
// (subjects, connectable observables): each goes through AsObservable() of the derived type.
template <class Derived, class T>
class CallbackSubscribe {
public:
    template <NextCallback<T> N>
    Disposable Subscribe(N onNext) const {
        return Self().AsObservable().Subscribe(std::move(onNext));
    }
    template <NextCallback<T> N, ErrorCallback E>
    Disposable Subscribe(N onNext, E onError) const {
        return Self().AsObservable().Subscribe(std::move(onNext), std::move(onError));
    }
    template <NextCallback<T> N, ErrorCallback E, CompletedCallback C>
    Disposable Subscribe(N onNext, E onError, C onCompleted) const {
        return Self().AsObservable().Subscribe(std::move(onNext), std::move(onError), std::move(onCompleted));
    }

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace Rx::Detail
