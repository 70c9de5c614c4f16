/*
 * Joins each back click with the latest change that entered this view, and asks the manager for
 * the view that change left.
 */
#include "framework/ViewManager/SimpleViewBackStream.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/ViewManager/ViewManager.h"

namespace ViewManager {

void SimpleViewBackStream::Init(std::shared_ptr<IViewBackByClickStream> backClicks,
                                std::shared_ptr<ICurrentViewAccessStream> currentViewAccessStream,
                                std::shared_ptr<ViewManager> viewManager) {
    SetObservable(Common::RxExtensions::WithLatestFromSelectRight(backClicks, currentViewAccessStream)
                      .Do([viewManager](const ViewChangeData& entered) {
                          // After an entry from 2 to 5, a click asks for view 2.
                          viewManager->AskShowView(entered.viewOut, Action::Back);
                      })
                      .AsUnit());
}

}  // namespace ViewManager
