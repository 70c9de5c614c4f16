/*
 * Passes the banner's shown and hidden states from the panel, which posts them, to whoever
 * subscribes; the replay subject also hands a late subscriber what was posted before it came.
 */
#pragma once

#include "framework/InGameNotification/IInGameNotificationShowingStream.h"
#include "rx/ReplaySubject.h"

namespace InGameNotification {

class InGameNotificationShowingStream : public IInGameNotificationShowingStream,
                                        public IInternalInGameNotificationShowingStream {
public:
    using ::Rx::IObservable<bool>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<bool> observer) override {
        return _subject.Subscribe(std::move(observer));
    }
    void Showing(bool isShowing) override { _subject.OnNext(isShowing); }

private:
    ::Rx::ReplaySubject<bool> _subject;
};

}  // namespace InGameNotification
