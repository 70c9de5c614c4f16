#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Android {

// One value per back-key press acted on by a view, after the view asked to go back.
class IViewNativeBackStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Android
