#pragma once

#include "rx/Observable.h"

#include <functional>
#include <memory>
#include <utility>

// A dependency reached when first used instead of when its user is created. The level streams
// feed each other in a loop (a level's end starts the next level), which the container refuses
// to build; the streams only subscribe once connected, so one link of the loop is resolved then.
template <class T>
class Deferred {
public:
    explicit Deferred(std::function<std::shared_ptr<T>()> resolve) : _resolve(std::move(resolve)) {}

    // Resolved on the first call. Only a weak reference is kept: the loop must not own itself.
    std::shared_ptr<T> Get() const {
        std::shared_ptr<T> value = _value.lock();
        if (!value && _resolve) {
            value = _resolve();
            _value = value;
        }
        return value;
    }

private:
    std::function<std::shared_ptr<T>()> _resolve;
    mutable std::weak_ptr<T> _value;
};

// The deferred stream's values: resolves and subscribes to it when this observable is subscribed.
template <class T>
Rx::Observable<typename T::ValueType> DeferredObservable(std::shared_ptr<Deferred<T>> deferred) {
    return Rx::Defer([deferred] { return Rx::AsObservable(deferred->Get()); });
}
