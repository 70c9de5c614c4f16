#pragma once

#include "rx/IObservable.h"

#include <vector>

namespace Common::Rx {

// A duplicate-free queue that emits its whole content after each change.
template <class T>
class IProducerConsummerObservable : public virtual ::Rx::IObservable<std::vector<T>> {
public:
    // Takes `data` out of the queue; false (and nothing emitted) when it was not there.
    virtual bool Consume(T data) = 0;
    // Appends `data` unless an equal item is already queued.
    virtual void Add(T data) = 0;
};

}  // namespace Common::Rx
