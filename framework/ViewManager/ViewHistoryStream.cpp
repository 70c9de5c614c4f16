#include "framework/ViewManager/ViewHistoryStream.h"

#include "framework/ViewManager/Action.h"
#include "rx/Observable.h"

#include <memory>

namespace ViewManager {

void ViewHistoryStream::Fold(ViewHistory& history, const ViewChangeData& change) {
    if (change.action != ToString(Action::Back)) {
        history.push_back(change);
        if (history.size() > MaxHistory)
            history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(MaxHistory));
    } else if (!history.empty()) {
        history.pop_back();
    }
}

void ViewHistoryStream::Init(std::shared_ptr<IViewChangedStream> viewChangedStream) {
    // A fold with its own list per subscription (a Scan seeded with the empty history).
    auto changes = ::Rx::AsObservable(viewChangedStream);
    SetObservable(::Rx::Defer([changes] {
        auto history = std::make_shared<ViewHistory>();
        return changes.Select([history](const ViewChangeData& change) {
            Fold(*history, change);
            return *history;
        });
    }));
    // Connected now rather than by a first listener, so that no change made before someone asks
    // for the history is missing from it.
    Subscribe([](const ViewHistory&) {});
}

}  // namespace ViewManager
