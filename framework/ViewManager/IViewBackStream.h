#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace ViewManager {

// One value per back click, after the view went back.
class IViewBackStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace ViewManager
