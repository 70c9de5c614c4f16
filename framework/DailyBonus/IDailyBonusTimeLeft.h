#pragma once

#include "framework/DailyBonus/DailyBonusState.h"
#include "rx/IObservable.h"

namespace DailyBonus {

// The daily bonus's state now, and again after each grant, configuration change or resume.
class IDailyBonusTimeLeft : public virtual ::Rx::IObservable<DailyBonusState> {};

}  // namespace DailyBonus
