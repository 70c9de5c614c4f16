/*
 * Tests the back key against the latest accept flag on each update; both are judged before the
 * delay, so a block in the next frame does not recall an accepted press.
 */
#include "framework/Android/OnNativeBackClickedAsObservable.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "rx/Observable.h"

#include <cstdint>

namespace Android {

void OnNativeBackClickedAsObservable::Init(
    std::shared_ptr<INativeBackClickEnableStream> nativeBackClickEnableStream,
    std::shared_ptr<BackKeySource> backKey) {
    SetObservable(
        Common::RxExtensions::WithLatestFromSelectRight(::Rx::EveryUpdate(), nativeBackClickEnableStream)
            .Where([backKey](bool accepted) { return accepted && backKey->WentDownThisFrame(); })
            .AsUnit()
            .DelayFrame(1));
}

}  // namespace Android
