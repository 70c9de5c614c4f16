/*
 * Declares the stream of changes that enter one view: Init receives the full change stream and the
 * view's index, and the base class provides the subscribing.
 */
#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "framework/ViewManager/ICurrentViewAccessStream.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "framework/ViewManager/ViewInstaller.h"

#include <memory>

namespace ViewManager {

class CurrentViewAccessStream : public Common::Rx::SimpleStream<ViewChangeData>,
                                public ICurrentViewAccessStream {
public:
    using Common::Rx::SimpleStream<ViewChangeData>::Subscribe;

private:
    // Init is private, so it is reached through this friend.
    friend class Di::Access;
    void Init(std::shared_ptr<IViewChangedStream> viewChangedStream,
              Di::Id<ViewInstaller::CurrentViewIndexId, int> currentViewIndex);
};

}  // namespace ViewManager
