/*
 * Turns an accepted back press into a return to the previous view: the press picks up the latest
 * view change, passes if that change brought in this view, and a frame later asks the view manager
 * for the view it replaced.
 */
#include "framework/Android/SimpleAndroidViewBackStream.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/ViewManager/ViewManager.h"

namespace Android {

void SimpleAndroidViewBackStream::Init(
    std::shared_ptr<IOnNativeBackClickedAsObservable> onNativeBackClicked,
    std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
    Di::Id<::ViewManager::ViewInstaller::CurrentViewIndexId, int> currentViewIndex,
    std::shared_ptr<::ViewManager::ViewManager> viewManager) {
    using ::ViewManager::ViewChangeData;
    const int index = *currentViewIndex;
    // With index 5, a latest change from 2 to 5 asks for 2, while one from 5 to 2 is dropped.
    SetObservable(Common::RxExtensions::WithLatestFromSelectRight(onNativeBackClicked, viewChangedStream)
                      .Where([index](const ViewChangeData& latest) { return latest.viewIn == index; })
                      .DelayFrame(1)
                      .Do([viewManager](const ViewChangeData& latest) {
                          viewManager->AskShowView(latest.viewOut, ::ViewManager::Action::Back);
                      })
                      .AsUnit());
}

}  // namespace Android
