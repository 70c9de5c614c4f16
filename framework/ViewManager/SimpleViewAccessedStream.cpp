/*
 * Turns access clicks into requests to show the view; Do makes the request before the click is
 * passed on to subscribers.
 */
#include "framework/ViewManager/SimpleViewAccessedStream.h"

#include "framework/ViewManager/ViewBehaviour.h"

namespace ViewManager {

void SimpleViewAccessedStream::Init(std::shared_ptr<IViewAccessByClickStream> accessClicks,
                                    std::shared_ptr<ViewBehaviour> view) {
    SetObservable(::Rx::AsObservable(accessClicks).Do([view] { view->AskShowView(Action::Click); }));
}

}  // namespace ViewManager
