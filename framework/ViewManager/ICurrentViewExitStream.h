#pragma once

#include "framework/ViewManager/ViewChangeData.h"
#include "rx/IObservable.h"

namespace ViewManager {

// The changes that left this view (its id bound as "currentViewIndex").
class ICurrentViewExitStream : public virtual ::Rx::IObservable<ViewChangeData> {};

}  // namespace ViewManager
