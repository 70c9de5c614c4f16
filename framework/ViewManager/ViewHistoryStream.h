#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "framework/ViewManager/IViewHistoryStream.h"

#include <cstddef>
#include <memory>

namespace ViewManager {

// Folds every view change into a bounded history: a change that is not "Back" is appended (the
// oldest entries dropped beyond MaxHistory), a "Back" removes the last entry.
class ViewHistoryStream : public Common::Rx::RepeatableStream<ViewHistory>, public IViewHistoryStream {
public:
    static constexpr std::size_t MaxHistory = 20;

    using Common::Rx::RepeatableStream<ViewHistory>::Subscribe;

    // One fold step, exposed for the stream and its tests.
    static void Fold(ViewHistory& history, const ViewChangeData& change);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IViewChangedStream> viewChangedStream);
};

}  // namespace ViewManager
