#pragma once

#include "framework/ViewManager/ViewChangeData.h"
#include "rx/IObservable.h"

#include <vector>

namespace ViewManager {

// The changes that led to the shown view, oldest first; going back pops the last one.
using ViewHistory = std::vector<ViewChangeData>;

// The history after each change; a late subscriber gets the latest one at once.
class IViewHistoryStream : public virtual ::Rx::IObservable<ViewHistory> {};

}  // namespace ViewManager
