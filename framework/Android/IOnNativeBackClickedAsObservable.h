#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Android {

// One value per accepted back-key press, the frame after the press.
class IOnNativeBackClickedAsObservable : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Android
