#pragma once

#include "rx/Observable.h"

#include <memory>

// A running fold from `seed`, each subscription with its own accumulator; emits every result,
// not the seed. Unlike Observable::Scan it folds values of another type than the result.
template <class A, class T, class F>
Rx::Observable<A> Fold(const Rx::Observable<T>& source, A seed, F accumulator) {
    return Rx::Defer([source, seed, accumulator] {
        auto state = std::make_shared<A>(seed);
        return source.Select([state, accumulator](const T& value) {
            *state = accumulator(*state, value);
            return *state;
        });
    });
}
