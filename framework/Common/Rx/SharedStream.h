#pragma once

#include "framework/Common/Rx/SimpleStream.h"

#include <concepts>

namespace Common::Rx {

// One shared subscription to the source for all current subscribers: made when the first one
// arrives, dropped when the last one leaves, made anew for a later one. Nothing is replayed.
template <class T>
class SharedStream : public virtual ::Rx::IObservable<T> {
public:
    using ::Rx::IObservable<T>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<T> observer) override {
        return _observable.Subscribe(std::move(observer));
    }

protected:
    SharedStream() = default;

    // Stores the source wrapped in publish-with-reference-counting.
    template <::Rx::ObservableSource S>
    requires std::same_as<::Rx::ValueOf<S>, T>
    void SetObservable(const S& observable) { _observable = ::Rx::AsObservable(observable).Share(); }

private:
    ::Rx::Observable<T> _observable;
};

}  // namespace Common::Rx
