#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Popups/IPopupStreams.h"
#include "framework/Popups/ViewAccess.h"
#include "framework/ViewManager/IViewChangedStream.h"

#include <memory>

namespace Popups {

// The space of the first access naming the view just entered, one frame after the change; views
// that host no space make nothing ready.
class SimpleViewBasedPopupSpaceReadyStream : public Common::Rx::SharedStream<std::int32_t>,
                                             public IPopupSpaceReady {
public:
    using Common::Rx::SharedStream<std::int32_t>::Subscribe;

    // The space `view` hosts; -1 when it hosts none.
    static std::int32_t SpaceOf(const ViewAccessList& accesses, int view);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ViewManager::IViewChangedStream> viewChangedStream,
              std::shared_ptr<ViewAccessList> viewAccesses);
};

}  // namespace Popups
