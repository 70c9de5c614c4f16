#pragma once

#include "game/Flow/Interfaces/EndGameFlowEndedResult.h"
#include "rx/IObservable.h"

// One result per ended end-of-game flow.
class IEndGameFlowEndedStream : public virtual Rx::IObservable<EndGameFlowEndedResult> {};
