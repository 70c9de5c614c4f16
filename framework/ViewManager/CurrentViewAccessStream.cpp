/*
 * Narrows all view changes to those whose viewIn equals this view's index, which is read once in
 * Init and copied into the filter.
 */
#include "framework/ViewManager/CurrentViewAccessStream.h"

namespace ViewManager {

void CurrentViewAccessStream::Init(std::shared_ptr<IViewChangedStream> viewChangedStream,
                                   Di::Id<ViewInstaller::CurrentViewIndexId, int> currentViewIndex) {
    const int index = *currentViewIndex;
    SetObservable(::Rx::AsObservable(viewChangedStream).Where([index](const ViewChangeData& change) {
        return change.viewIn == index;
    }));
}

}  // namespace ViewManager
