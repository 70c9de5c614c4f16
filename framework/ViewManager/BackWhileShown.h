#pragma once

#include "framework/Android/IOnNativeBackClickedAsObservable.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "rx/Observable.h"

#include <functional>
#include <memory>

namespace ViewManager {
class ViewManager;
}  // namespace ViewManager

namespace Android {

// The back-key presses made while view `index` is shown, each asking the view manager, one
// frame later, to show the view `target` picks from the latest view change, with Back. The
// frame's delay lets the press finish before the views change under it.
::Rx::Observable<::Rx::Unit> BackWhileShown(
    const std::shared_ptr<IOnNativeBackClickedAsObservable>& onNativeBackClicked,
    const std::shared_ptr<::ViewManager::IViewChangedStream>& viewChangedStream, int index,
    std::shared_ptr<::ViewManager::ViewManager> viewManager,
    std::function<int(const ::ViewManager::ViewChangeData&)> target);

}  // namespace Android
