/*
 * Pushes reported view changes into a subject, which the shared base stream passes to its
 * listeners.
 */
#include "framework/ViewManager/ViewChangedStream.h"

#include <utility>

namespace ViewManager {

ViewChangedStream::ViewChangedStream() {
    SetObservable(_subject);
}

void ViewChangedStream::NotifyViewChanged(int viewIn, int viewOut, std::string action) {
    _subject.OnNext(ViewChangeData{viewIn, viewOut, std::move(action)});
}

}  // namespace ViewManager
