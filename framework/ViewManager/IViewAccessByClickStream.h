#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace ViewManager {

// One value per click on any of the view's access elements (the elements that open it).
class IViewAccessByClickStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace ViewManager
