#pragma once

#include "framework/ViewManager/ViewChangeData.h"
#include "rx/IObservable.h"

namespace ViewManager {

// The changes that showed this view (its id bound as "currentViewIndex").
class ICurrentViewAccessStream : public virtual ::Rx::IObservable<ViewChangeData> {};

}  // namespace ViewManager
