#pragma once

#include "framework/Common/Rx/ProducerConsummerObservable.h"
#include "framework/Popups/IPopupStreams.h"
#include "framework/Popups/PopupData.h"

namespace Popups {

// The popups waiting for their space, in the order they were added; lives in memory only.
class PopupWaitingQueueStream : public Common::Rx::ProducerConsummerObservable<PopupData>,
                                public IPopupWaitingQueueStream {
public:
    using Common::Rx::ProducerConsummerObservable<PopupData>::Subscribe;
};

}  // namespace Popups
