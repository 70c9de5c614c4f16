#pragma once

#include "engine/core/DateTime.h"
#include "framework/DailyBonus/DailyBonusData.h"
#include "rx/IObservable.h"

namespace DailyBonus {

// The bonus timer: a new state at each grant, each configuration and each resume from pause.
class IDailyBonusTimeLeft : public virtual ::Rx::IObservable<DailyBonusState> {};

// The step on offer: the empty value while the timer runs, then the offer once it has run out.
class IDailyBonusAvailable : public virtual ::Rx::IObservable<DailyBonusAvailableData> {};

// Every bonus granted. Obtained tells that the bonus popup is on screen, which grants the bonus
// on offer (once) and counts the next wait from `date`.
class IDailyBonusObtained : public virtual ::Rx::IObservable<DailyBonusObtainedData> {
public:
    virtual void Obtained(Engine::DateTime date) = 0;
};

}  // namespace DailyBonus
