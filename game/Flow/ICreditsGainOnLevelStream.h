#pragma once

#include "rx/IObservable.h"

// Credits collected during the current level.
class ICreditsGainOnLevelStream : public virtual ::Rx::IObservable<int> {};
