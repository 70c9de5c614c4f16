/*
 * Record folds a change into _history, then publishes the whole list through _recorded, which the
 * constructor sets as the stream's source.
 */
#include "framework/ViewManager/ViewHistoryStream.h"

#include "framework/ViewManager/Action.h"
#include "rx/Observable.h"

namespace ViewManager {

void ViewHistoryStream::Fold(ViewHistory& history, const ViewChangeData& change) {
    if (change.action != ToString(Action::Back)) {
        history.push_back(change);
        // With 21 entries, the range up to end minus 20 is one entry, the oldest.
        if (history.size() > MaxHistory)
            history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(MaxHistory));
    } else if (!history.empty()) {
        // A Back on an empty history removes nothing, yet Record still publishes.
        history.pop_back();
    }
}

ViewHistoryStream::ViewHistoryStream() {
    SetObservable(_recorded.AsObservable());
}

void ViewHistoryStream::Record(const ViewChangeData& change) {
    Fold(_history, change);
    _recorded.OnNext(_history);
}

}  // namespace ViewManager
