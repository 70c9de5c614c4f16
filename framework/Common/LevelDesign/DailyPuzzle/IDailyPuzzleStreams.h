#pragma once

#include "framework/Common/LevelDesign/DailyPuzzle/DailyPuzzleConfig.h"
#include "framework/Common/LevelDesign/DailyPuzzle/DailyPuzzleData.h"
#include "rx/IObservable.h"

namespace Common::LevelDesign {

// The daily puzzle's rules as the remote configuration gives them. This game has no source.
class IDailyPuzzleConfigStream : public virtual ::Rx::IObservable<DailyPuzzleConfig> {};

// The daily puzzle's state, each time it changes.
class IDailyPuzzleStream : public virtual ::Rx::IObservable<DailyPuzzleData> {};

}  // namespace Common::LevelDesign
