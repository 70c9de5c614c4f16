/*
 * Sends an accepted back press to one fixed view rather than to the one shown before: the press
 * passes if the latest view change brought in the current index, and a frame later the view
 * manager is asked for the injected target.
 */
#include "framework/Android/SimpleAndroidViewGoToViewStream.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/ViewManager/ViewManager.h"

namespace Android {

void SimpleAndroidViewGoToViewStream::Init(
    std::shared_ptr<IOnNativeBackClickedAsObservable> onNativeBackClicked,
    std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
    Di::Id<::ViewManager::ViewInstaller::CurrentViewIndexId, int> currentViewIndex,
    Di::Id<::ViewManager::ViewInstaller::AndroidBackViewIndexId, int> androidBackViewIndex,
    std::shared_ptr<::ViewManager::ViewManager> viewManager) {
    using ::ViewManager::ViewChangeData;
    const int index = *currentViewIndex;
    const int target = *androidBackViewIndex;
    // The filter runs before the delay, so the view at the time of the press decides, even if
    // another change follows within that frame.
    SetObservable(Common::RxExtensions::WithLatestFromSelectRight(onNativeBackClicked, viewChangedStream)
                      .Where([index](const ViewChangeData& latest) { return latest.viewIn == index; })
                      .DelayFrame(1)
                      .Do([viewManager, target](const ViewChangeData&) {
                          viewManager->AskShowView(target, ::ViewManager::Action::Back);
                      })
                      .AsUnit());
}

}  // namespace Android
