/*
 * Narrows all view changes to those whose viewOut is this view's index: a change from 2 to 5
 * passes for view 2.
 */
#include "framework/ViewManager/CurrentViewExitStream.h"

namespace ViewManager {

void CurrentViewExitStream::Init(std::shared_ptr<IViewChangedStream> viewChangedStream,
                                 Di::Id<ViewInstaller::CurrentViewIndexId, int> currentViewIndex) {
    const int index = *currentViewIndex;
    SetObservable(::Rx::AsObservable(viewChangedStream).Where([index](const ViewChangeData& change) {
        return change.viewOut == index;
    }));
}

}  // namespace ViewManager
