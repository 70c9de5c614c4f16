#pragma once

#include "rx/Observable.h"
#include "rx/Unit.h"

#include <functional>
#include <utility>

namespace Common {

// A routine run one step per frame: each step returns true to wait for the next frame, false
// when the routine is over.
class FrameRoutine {
public:
    explicit FrameRoutine(std::function<bool()> step) : _step(std::move(step)) {}

    // Runs the next step; false once the routine has ended (and on every call after that).
    bool MoveNext() {
        if (_done || !_step)
            return false;
        _done = !_step();
        return !_done;
    }
    bool Done() const { return _done; }

private:
    std::function<bool()> _step;
    bool _done = false;
};

// Runs the routine from the moment of subscription (first step at once, then one per frame in
// the frame scheduler's Update phase) and emits one Unit and completes when it ends. Every
// subscriber runs its own copy of the routine.
::Rx::Observable<::Rx::Unit> FromRoutine(FrameRoutine routine);

}  // namespace Common
