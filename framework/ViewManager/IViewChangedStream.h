#pragma once

#include "framework/ViewManager/ViewChangeData.h"
#include "rx/IObservable.h"

namespace ViewManager {

// Every view change, as it happens; nothing is replayed to a late subscriber.
class IViewChangedStream : public virtual ::Rx::IObservable<ViewChangeData> {};

}  // namespace ViewManager
