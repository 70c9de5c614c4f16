#pragma once

#include "rx/IObservable.h"
#include "rx/IObserver.h"

namespace Android {

// Whether the back key is accepted: the view manager pushes false while the whole interface is
// blocked and true again afterwards. Late subscribers get the latest value at once.
class INativeBackClickEnableStream : public virtual ::Rx::IObservable<bool>, public ::Rx::IObserver<bool> {};

}  // namespace Android
