#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/ViewManager/IViewAccessByClickStream.h"
#include "framework/ViewManager/IViewAccessedStream.h"

#include <memory>

namespace ViewManager {

class ViewBehaviour;

// Each access click asks this view to show itself with Click.
class SimpleViewAccessedStream : public Common::Rx::SharedStream<::Rx::Unit>, public IViewAccessedStream {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IViewAccessByClickStream> accessClicks, std::shared_ptr<ViewBehaviour> view);
};

}  // namespace ViewManager
