/*
 * Translates view changes into ready popup spaces through the authored access list, dropping views
 * without a space and delaying the rest by a frame.
 */
#include "framework/Popups/SimpleViewBasedPopupSpaceReadyStream.h"

#include "rx/operators/Time.h"

namespace Popups {

std::int32_t SimpleViewBasedPopupSpaceReadyStream::SpaceOf(const ViewAccessList& accesses, int view) {
    for (const ViewAccess& access : accesses)
        if (access.view == view)
            return access.space;
    // Matches the negative value that Init filters out; 0 cannot serve here, being a valid space
    // index.
    return -1;
}

void SimpleViewBasedPopupSpaceReadyStream::Init(
    std::shared_ptr<ViewManager::IViewChangedStream> viewChangedStream,
    std::shared_ptr<ViewAccessList> viewAccesses) {
    SetObservable(::Rx::AsObservable(viewChangedStream)
                      .Select([viewAccesses](const ViewManager::ViewChangeData& change) {
                          return SpaceOf(*viewAccesses, change.viewIn);
                      })
                      .Where([](std::int32_t space) { return space >= 0; })
                      .DelayFrame(1));
}

}  // namespace Popups
