#pragma once

#include "rx/IObservable.h"

namespace InGameNotification {

// Whether a banner is on screen: true as one starts, false as it has gone. Every value is
// replayed to each new subscriber.
class IInGameNotificationShowingStream : public virtual ::Rx::IObservable<bool> {};

// The panel's side: it reports each start and end.
class IInternalInGameNotificationShowingStream {
public:
    virtual ~IInternalInGameNotificationShowingStream() = default;
    virtual void Showing(bool isShowing) = 0;
};

}  // namespace InGameNotification
