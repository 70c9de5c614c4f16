/*
 * Feeds the view history: Initialize subscribes to the change stream given by Init and passes each
 * change to Record, with the subscription kept in _disposable.
 */
#include "framework/ViewManager/ViewHistoryController.h"

#include "rx/Observable.h"

namespace ViewManager {

void ViewHistoryController::Init(std::shared_ptr<IViewChangedStream> viewChangedStream,
                                 std::shared_ptr<IViewHistoryWrapper> viewHistory) {
    _viewChangedStream = std::move(viewChangedStream);
    _viewHistory = std::move(viewHistory);
}

void ViewHistoryController::Initialize() {
    // The lambda holds its own shared pointer to the history, not the controller.
    _disposable->Add(
        ::Rx::AsObservable(_viewChangedStream)
            .Subscribe([history = _viewHistory](const ViewChangeData& change) { history->Record(change); }));
}

}  // namespace ViewManager
