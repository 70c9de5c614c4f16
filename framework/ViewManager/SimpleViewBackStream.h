#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/ViewManager/ICurrentViewAccessStream.h"
#include "framework/ViewManager/IViewBackByClickStream.h"
#include "framework/ViewManager/IViewBackStream.h"

#include <memory>

namespace ViewManager {

class ViewManager;

// Each back click returns to the view this one was entered from, with Back.
class SimpleViewBackStream : public Common::Rx::SharedStream<::Rx::Unit>, public IViewBackStream {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IViewBackByClickStream> backClicks,
              std::shared_ptr<ICurrentViewAccessStream> currentViewAccessStream,
              std::shared_ptr<ViewManager> viewManager);
};

}  // namespace ViewManager
