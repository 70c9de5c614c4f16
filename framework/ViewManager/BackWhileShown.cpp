/*
 * Pairs each back-key press with the latest view change and drops it unless that change entered
 * view `index`. The test sits before DelayFrame, so it judges the view shown at the press, not the
 * one shown a frame later.
 */
#include "framework/ViewManager/BackWhileShown.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/ViewManager/ViewManager.h"

namespace Android {

::Rx::Observable<::Rx::Unit> BackWhileShown(
    const std::shared_ptr<IOnNativeBackClickedAsObservable>& onNativeBackClicked,
    const std::shared_ptr<::ViewManager::IViewChangedStream>& viewChangedStream, int index,
    std::shared_ptr<::ViewManager::ViewManager> viewManager,
    std::function<int(const ::ViewManager::ViewChangeData&)> target) {
    using ::ViewManager::ViewChangeData;
    return Common::RxExtensions::WithLatestFromSelectRight(onNativeBackClicked, viewChangedStream)
        .Where([index](const ViewChangeData& latest) { return latest.viewIn == index; })
        .DelayFrame(1)
        .Do([viewManager = std::move(viewManager), target = std::move(target)](const ViewChangeData& latest) {
            // `target` runs after the delay, yet on the change paired with the press.
            viewManager->AskShowView(target(latest), ::ViewManager::Action::Back);
        })
        .AsUnit();
}

}  // namespace Android
