#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/ViewManager/ICurrentViewAccessStream.h"
#include "framework/ViewManager/IViewBackByClickStream.h"
#include "framework/ViewManager/IViewBackStream.h"
#include "framework/ViewManager/IViewHistoryStream.h"

#include <memory>

namespace ViewManager {

class ViewManager;

// Each back click walks the history back one step, with Back: to the view left by the last
// history entry (or, with an empty history, the view this one was entered from).
class StackedViewBackStream : public Common::Rx::SharedStream<::Rx::Unit>, public IViewBackStream {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

    // Where a stacked back goes from the latest change that entered the view.
    static int BackTarget(const ViewChangeData& entered, const ViewHistory& history);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IViewBackByClickStream> backClicks,
              std::shared_ptr<ICurrentViewAccessStream> currentViewAccessStream,
              std::shared_ptr<IViewHistoryStream> viewHistoryStream,
              std::shared_ptr<ViewManager> viewManager);
};

}  // namespace ViewManager
