#pragma once

#include "rx/Observable.h"

#include <concepts>

namespace Common::Rx {

// Framework code lives in namespace Common, where `Rx::` would otherwise find only this
// namespace: bring the library's names in so that `Rx::Subject<int>` means the library's.
using namespace ::Rx;

// The stream bases implement the observable interface of their value type, and a feature's
// interface derives from it *virtually*, so that one class is both:
//
//   class IScoreStream : public virtual Rx::IObservable<int> {};
//   class ScoreStream : public Common::Rx::RepeatableStream<int>, public IScoreStream { ... };
//
// The base's Subscribe is then the one Subscribe of the class.

// A plain pass-through over a source: every subscriber gets its own subscription to the source,
// so the source's side effects run once per subscriber.
template <class T>
class SimpleStream : public virtual ::Rx::IObservable<T> {
public:
    using ::Rx::IObservable<T>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<T> observer) override {
        return _observable.Subscribe(std::move(observer));
    }

protected:
    // Stores the source unchanged.
    template <::Rx::ObservableSource S>
    requires std::same_as<::Rx::ValueOf<S>, T>
    void SetObservable(const S& observable) { _observable = ::Rx::AsObservable(observable); }

private:
    ::Rx::Observable<T> _observable;
};

}  // namespace Common::Rx
