/*
 * Declares the stream that turns each NotifyViewChanged call into a ViewChangeData value for its
 * subscribers. The reporting side calls it through IVIewStreamWrapper and listeners through
 * IViewChangedStream, so neither side has to know this class.
 */
#pragma once

#include "framework/Common/Rx/SharedStream.h"
#include "framework/ViewManager/IVIewStreamWrapper.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "rx/Subject.h"

#include <string>

namespace ViewManager {

// The view changes the manager reports, shared by every listener.
class ViewChangedStream : public Common::Rx::SharedStream<ViewChangeData>,
                          public IViewChangedStream,
                          public IVIewStreamWrapper {
public:
    ViewChangedStream();

    using Common::Rx::SharedStream<ViewChangeData>::Subscribe;
    void NotifyViewChanged(int viewIn, int viewOut, std::string action) override;

private:
    const ::Rx::Subject<ViewChangeData> _subject;
};

}  // namespace ViewManager
