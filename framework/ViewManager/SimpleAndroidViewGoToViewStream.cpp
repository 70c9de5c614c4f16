/*
 * Builds the view's back-key stream from BackWhileShown with a constant target, so where the
 * player came from plays no part.
 */
#include "framework/ViewManager/SimpleAndroidViewGoToViewStream.h"

#include "framework/ViewManager/BackWhileShown.h"
#include "framework/ViewManager/ViewManager.h"

namespace Android {

void SimpleAndroidViewGoToViewStream::Init(
    std::shared_ptr<IOnNativeBackClickedAsObservable> onNativeBackClicked,
    std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
    Di::Id<::ViewManager::ViewInstaller::CurrentViewIndexId, int> currentViewIndex,
    Di::Id<::ViewManager::ViewInstaller::AndroidBackViewIndexId, int> androidBackViewIndex,
    std::shared_ptr<::ViewManager::ViewManager> viewManager) {
    // Unwrapped to a plain int that the lambda copies, since the lambda runs long after Init and
    // its parameters are gone.
    const int target = *androidBackViewIndex;
    SetObservable(BackWhileShown(onNativeBackClicked, viewChangedStream, *currentViewIndex,
                                 std::move(viewManager),
                                 [target](const ::ViewManager::ViewChangeData&) { return target; }));
}

}  // namespace Android
