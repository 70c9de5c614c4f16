#pragma once

#include "rx/IObservable.h"

// Whether a rewarded video or an interstitial covers the screen: the current state on
// subscription, then each change. What runs on game time under the ad waits for it.
class IAdOnScreenStream : public virtual Rx::IObservable<bool> {};
