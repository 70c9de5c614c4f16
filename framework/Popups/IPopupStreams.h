#pragma once

#include "framework/Common/Rx/IProducerConsummerObservable.h"
#include "framework/Popups/PopupData.h"
#include "rx/IObservable.h"

#include <cstdint>

namespace Popups {

// The popups waiting for a space to show in; observers get the whole list after each change. An
// entry equal to one already waiting is ignored, with a warning.
class IPopupWaitingQueueStream : public virtual Common::Rx::IProducerConsummerObservable<PopupData> {};

// The popup chosen for a space that became ready (and those shown at once with ShowNow).
class IPresentPopupStream : public virtual ::Rx::IObservable<PopupData> {
public:
    virtual void ShowNow(const PopupData& data) = 0;
};

// Each popup at the moment it is on screen: how its feature learns that it is shown.
class IPresentingPopupStream : public virtual ::Rx::IObservable<PopupData> {};

// The spaces that can hold a popup now (their index in the list of spaces).
class IPopupSpaceReady : public virtual ::Rx::IObservable<std::int32_t> {};

}  // namespace Popups
