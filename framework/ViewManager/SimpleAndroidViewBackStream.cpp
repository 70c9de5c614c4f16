/*
 * Builds the view's back-key stream from BackWhileShown, with a target read from the change that
 * entered the view.
 */
#include "framework/ViewManager/SimpleAndroidViewBackStream.h"

#include "framework/ViewManager/BackWhileShown.h"
#include "framework/ViewManager/ViewManager.h"

namespace Android {

void SimpleAndroidViewBackStream::Init(
    std::shared_ptr<IOnNativeBackClickedAsObservable> onNativeBackClicked,
    std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
    Di::Id<::ViewManager::ViewInstaller::CurrentViewIndexId, int> currentViewIndex,
    std::shared_ptr<::ViewManager::ViewManager> viewManager) {
    // If the latest change has viewIn 3 and viewOut 1, a press on view 3 asks for view 1.
    SetObservable(BackWhileShown(onNativeBackClicked, viewChangedStream, *currentViewIndex,
                                 std::move(viewManager),
                                 [](const ::ViewManager::ViewChangeData& latest) { return latest.viewOut; }));
}

}  // namespace Android
