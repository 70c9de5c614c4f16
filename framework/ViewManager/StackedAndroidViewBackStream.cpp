/*
 * Joins each back-key press with the latest view change and the latest history, filters on the
 * view shown, and a frame later asks for the view one step back.
 */
#include "framework/ViewManager/StackedAndroidViewBackStream.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/ViewManager/StackedViewBackStream.h"
#include "framework/ViewManager/ViewManager.h"

#include <tuple>

namespace Android {

void StackedAndroidViewBackStream::Init(
    std::shared_ptr<IOnNativeBackClickedAsObservable> onNativeBackClicked,
    std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
    std::shared_ptr<::ViewManager::IViewHistoryStream> viewHistoryStream,
    Di::Id<::ViewManager::ViewInstaller::CurrentViewIndexId, int> currentViewIndex,
    std::shared_ptr<::ViewManager::ViewManager> viewManager) {
    using ::ViewManager::ViewChangeData;
    using ::ViewManager::ViewHistory;
    using Press = std::tuple<::Rx::Unit, ViewChangeData, ViewHistory>;
    using Common::RxExtensions;
    const int index = *currentViewIndex;
    // Joined in two steps: press with change, then history, flattened into the three-part Press
    // read below.
    auto pressWithLatest = RxExtensions::WithLatestFromToTuple(onNativeBackClicked, viewChangedStream);
    SetObservable(RxExtensions::WithLatestFromToTupleFlat(pressWithLatest, viewHistoryStream)
                      .Where([index](const Press& press) { return std::get<1>(press).viewIn == index; })
                      .DelayFrame(1)
                      .Do([viewManager](const Press& press) {
                          // The history decides, not the change alone. After 1 to 3, 3 to 4 and
                          // back to 3, the change has viewOut 4, but the last entry left is 1 to
                          // 3, so the target is 1.
                          const int target = ::ViewManager::StackedViewBackStream::BackTarget(
                              std::get<1>(press), std::get<2>(press));
                          viewManager->AskShowView(target, ::ViewManager::Action::Back);
                      })
                      .AsUnit());
}

}  // namespace Android
