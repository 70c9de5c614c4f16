/*
 * Sends back clicks one step down the view history. Init joins each click with the latest entry
 * and the latest history, BackTarget picks the index, and the manager is asked for it before
 * subscribers get their value.
 */
#include "framework/ViewManager/StackedViewBackStream.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/ViewManager/ViewManager.h"

#include <tuple>

namespace ViewManager {

// With history 0 to 1, then 1 to 2, the target is 1; an empty history falls back on the entry.
int StackedViewBackStream::BackTarget(const ViewChangeData& entered, const ViewHistory& history) {
    return history.empty() ? entered.viewOut : history.back().viewOut;
}

void StackedViewBackStream::Init(std::shared_ptr<IViewBackByClickStream> backClicks,
                                 std::shared_ptr<ICurrentViewAccessStream> currentViewAccessStream,
                                 std::shared_ptr<IViewHistoryStream> viewHistoryStream,
                                 std::shared_ptr<ViewManager> viewManager) {
    using Common::RxExtensions;
    // Each join adds one value, hence two steps.
    auto clicksWithEntry = RxExtensions::WithLatestFromToTuple(backClicks, currentViewAccessStream);
    SetObservable(RxExtensions::WithLatestFromToTupleFlat(clicksWithEntry, viewHistoryStream)
                      .Do([viewManager](const std::tuple<::Rx::Unit, ViewChangeData, ViewHistory>& click) {
                          viewManager->AskShowView(BackTarget(std::get<1>(click), std::get<2>(click)),
                                                   Action::Back);
                      })
                      .AsUnit());
}

}  // namespace ViewManager
