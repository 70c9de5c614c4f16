#pragma once

#include "framework/DailyBonus/DailyBonusConfig.h"
#include "rx/IObservable.h"

namespace DailyBonus {

// The daily bonus record of every remote configuration, unchanged ones included.
class IDailyBonusConfigStream : public virtual ::Rx::IObservable<DailyBonusConfig> {};

}  // namespace DailyBonus
