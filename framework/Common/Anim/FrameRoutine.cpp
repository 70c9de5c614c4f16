/*
 * Turns a step routine into an observable that emits once, when the routine ends.
 */
#include "framework/Common/Anim/FrameRoutine.h"

#include "rx/operators/Creation.h"
#include "rx/operators/Time.h"

#include <memory>

namespace Common {

::Rx::Observable<::Rx::Unit> FromRoutine(FrameRoutine routine) {
    return ::Rx::Create<::Rx::Unit>([routine](::Rx::ObserverPtr<::Rx::Unit> observer) {
        auto running = std::make_shared<FrameRoutine>(routine);
        // A routine that is over at its first step answers inside Subscribe, without waiting for
        // an update.
        if (!running->MoveNext()) {
            observer->OnNext(::Rx::Unit{});
            observer->OnCompleted();
            return ::Rx::Disposable{};
        }
        // The first step has already run above: a routine that returns true twice and then false
        // ends on the second update.
        return ::Rx::EveryUpdate().Subscribe([running, observer](std::int64_t) {
            if (running->MoveNext())
                return;
            observer->OnNext(::Rx::Unit{});
            observer->OnCompleted();
        });
    });
}

}  // namespace Common
