#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace ViewManager {

// One value per access click, after the view was asked to show itself.
class IViewAccessedStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace ViewManager
