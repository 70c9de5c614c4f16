#pragma once

#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/ViewManager/IViewHistoryStream.h"
#include "framework/ViewManager/IViewHistoryWrapper.h"
#include "rx/ReplaySubject.h"

#include <cstddef>

namespace ViewManager {

// The bounded history of the view changes recorded into it (by ViewHistoryController): a change
// that is not "Back" is appended (the oldest entries dropped beyond MaxHistory), a "Back" removes
// the last entry. A subscriber gets the history after the latest change at once, none before the
// first change.
class ViewHistoryStream : public Common::Rx::RepeatableStream<ViewHistory>,
                          public IViewHistoryStream,
                          public IViewHistoryWrapper {
public:
    static constexpr std::size_t MaxHistory = 20;

    using Common::Rx::RepeatableStream<ViewHistory>::Subscribe;

    // One fold step, exposed for the stream and its tests.
    static void Fold(ViewHistory& history, const ViewChangeData& change);

    ViewHistoryStream();

    void Record(const ViewChangeData& change) override;

private:
    ViewHistory _history;
    // The latest history kept for the first subscriber, whenever it comes.
    ::Rx::ReplaySubject<ViewHistory> _recorded{1};
};

}  // namespace ViewManager
